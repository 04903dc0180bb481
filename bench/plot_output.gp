# One frame into a PNG file without a display: vase --output against the
# least program that makes the same file through the same EGL path, the
# Xvfb route scripts/run took before, and a 2000 x 2000 file.
# gnuplot -e "data='FILE.dat'; output='FILE.png'" plot_output.gp
set terminal pngcairo size 900,450 font "DejaVu Sans,10"
set output output
set title "A frame into a PNG file, whole process (median ms)"
set ylabel "milliseconds"
set style fill solid 0.8 border -1
set boxwidth 0.6
set grid ytics lc rgb "#dddddd"
set yrange [0:*]
set offsets 0.5, 0.5, graph 0.12, 0
unset key
plot data using 0:2:xtic(1) with boxes lc rgb "#3060a0", \
     data using 0:2:(sprintf("%.0f", $2)) with labels offset 0,0.7 font ",9"
