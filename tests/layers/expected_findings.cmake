# What the layer check must say about the fault tree in tests/data/layer-faults, as regular
# expressions. CMake wraps a message's paragraphs where the path in it happens to end a line, so the
# words of each finding may stand on different lines: any white space between them matches.
function(kelvaro_words_regex words out)
  string(REGEX REPLACE " +" "[ \t\r\n]+" regex "${words}")
  set(${out} "${regex}" PARENT_SCOPE)
endfunction()

kelvaro_words_regex("upward.h \\(base\\) includes exe/find.h" kelvaro_layers_upward)
kelvaro_words_regex("qt_below_ui.cpp: Qt" kelvaro_layers_qt)
kelvaro_words_regex("upward_widget.h \\(ui_common\\) includes ui/main_window" kelvaro_layers_ui_part)
kelvaro_words_regex("unlinked.h \\(ui_common\\) includes game/gxt_file.h" kelvaro_layers_unlinked)
kelvaro_words_regex("nothing was checked" kelvaro_layers_nothing)
set(kelvaro_layers_all_faults
    "${kelvaro_layers_upward}.*${kelvaro_layers_qt}.*${kelvaro_layers_unlinked}.*${kelvaro_layers_ui_part}")
