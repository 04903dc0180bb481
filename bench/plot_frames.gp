# Frame time against the number of quads for the three paths, from the data
# files that scripts/bench extracts from the benchmark's JSON.
# gnuplot -e "data='DIR'; output='FILE.png'" plot_frames.gp
set terminal pngcairo size 900,600 font "DejaVu Sans,11"
set output output
set title "Vase frame time, OSMesa llvmpipe 300 x 300, 2 cores (median per frame)"
set xlabel "quads per frame (4 x u x v)"
set ylabel "milliseconds per frame"
set logscale xy
set format x "%.0s%c"
set grid xtics ytics mxtics mytics lc rgb "#dddddd"
set key top left box opaque
set xrange [1000:1000000]
set yrange [0.5:2000]
set arrow from 1000,16.667 to 1000000,16.667 nohead dt 2 lc rgb "#aa0000"
set label "60 fps" at 1300,21 tc rgb "#aa0000"
plot data."/program_frame.dat" using 1:2 with linespoints lw 2 pt 7 title "1: program frame (display)", \
     data."/bare_evaluators.dat" using 1:2 with linespoints lw 2 pt 5 dt 3 title "2: bare evaluator calls", \
     data."/vertex_arrays.dat" using 1:2 with linespoints lw 2 pt 9 title "3: vertex buffers, glDrawElements", \
     data."/program_frame.dat" using 1:2:(sprintf("%d x %d", $3, $3)) with labels offset 0,1.2 font ",9" notitle
