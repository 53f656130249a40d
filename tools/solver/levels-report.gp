# The plot of the level report: each level's difficulty (expected attempts of the modelled
# player) against its number, one line per world, with the recorded and the found route's
# figures as points. make levels passes `data` (slingbound-solve --plot-data) and `output`.
set terminal pngcairo size 960,540 font "sans,11"
set output output
set title "Difficulty of each level"
set xlabel "level"
set ylabel "expected attempts"
set key top left
set grid ytics
stats data using 1 nooutput
set xrange [0.5:STATS_max + 0.5]
set xtics 1
set yrange [1:*]
set offsets 0, 0, graph 0.1, 0
plot data using 1:($2 == 1 ? $5 : NaN) with linespoints lw 2 pt 7 lc rgb "#2a6fbb" title "world 1", \
     data using 1:($2 == 2 ? $5 : NaN) with linespoints lw 2 pt 7 lc rgb "#c0612b" title "world 2", \
     data using 1:3 with points pt 6 ps 1.6 lc rgb "#555555" title "recorded route", \
     data using 1:4 with points pt 2 ps 1.6 lc rgb "#555555" title "found route"
