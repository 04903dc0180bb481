# The picture loader's time against the baseline's, for the 12-megapixel
# JPEG and PNG, from the data file picture_bench writes.
# gnuplot -e "data='FILE.dat'; output='FILE.png'" plot_pictures.gp
set terminal pngcairo size 700,450 font "DejaVu Sans,11"
set output output
set title "12-megapixel picture file to 256 x 256 texels (median ms)"
set ylabel "milliseconds"
set style data histogram
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set grid ytics lc rgb "#dddddd"
set key below
set yrange [0:*]
set offsets 0, 0, graph 0.12, 0
plot data using 2:xtic(1) title "the viewer's loader" lc rgb "#3060a0", \
     data using 3 title "baseline: same libraries, least work" lc rgb "#a0a0a0", \
     data using 0:2:(sprintf("%.1f", $2)) with labels offset -3.5,0.7 font ",9" notitle, \
     data using 0:3:(sprintf("%.1f", $3)) with labels offset 3.5,0.7 font ",9" notitle
