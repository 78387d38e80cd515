# cmake -DOUT=FILE -DGAME=LICENSE -DICONS=LICENSE -P copyright.cmake: writes the package's
# copyright file, which holds both licences, from the licence files of the source tree.
file(READ ${GAME} game)
file(READ ${ICONS} icons)
file(WRITE ${OUT} "SCRIBBLOT!, a drawing-and-guessing game show, by the SCRIBBLOT! developers.

The game, its tools and its data set are under the MIT licence:

${game}
The data set's puzzle drawings are partly made from the line icons of Tabler Icons
(third_party/tabler-icons in the source), which keep their own MIT licence:

${icons}")
