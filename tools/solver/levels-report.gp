# The plot of the level report: each level's difficulty (expected attempts of the modelled
# player) against its number, one line per world, with the recorded and the found route's
# figures as points. The scale is logarithmic, so that equal steps up read as equal ratios.
# make levels passes `data` (slingbound-solve --plot-data) and `output`.
set terminal pngcairo size 960,540 font "sans,11"
set output output
set title "Difficulty of each level"
set xlabel "level"
set ylabel "expected attempts"
set key outside right top
set grid ytics
stats data using 1 nooutput
set xrange [0.5:STATS_max + 0.5]
set xtics 1
set logscale y
set yrange [1:*]
set autoscale yfixmax
set ytics (1, 1.25, 1.6, 2, 2.5, 3, 4, 5, 6, 8, 10, 15, 20, 30, 50, 100)
set offsets 0, 0, graph 0.05, 0
plot data using 1:($2 == 1 ? $5 : NaN) with linespoints lw 2 pt 7 lc rgb "#2a6fbb" title "world 1", \
     data using 1:($2 == 2 ? $5 : NaN) with linespoints lw 2 pt 7 lc rgb "#c0612b" title "world 2", \
     data using 1:3 with points pt 6 ps 1.6 lc rgb "#555555" title "recorded route", \
     data using 1:4 with points pt 2 ps 1.6 lc rgb "#555555" title "found route"
