# A program's own page template: page.html with its main form's caption, written by
# `formc --caption`, as the title the page has before any script runs.
#   cmake -DTEMPLATE=page.html -DCAPTION=caption.txt -DOUTPUT=page.html -P page_title.cmake
file(READ ${CAPTION} title)
# As HTML text; a brace is written as a reference too, so that no caption reads as a
# placeholder of Emscripten's ({{{ SCRIPT }}}).
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")
string(REPLACE ">" "&gt;" title "${title}")
string(REPLACE "{" "&#123;" title "${title}")
file(READ ${TEMPLATE} page)
string(REPLACE "@PAGE_TITLE@" "${title}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
