# A program's own page template: page.html with its main form's caption, written by
# `formc --caption`, as the title the page has before any script runs, and the program's
# description.
#   cmake -DTEMPLATE=page.html -DCAPTION=caption.txt -DDESCRIPTION=text -DOUTPUT=page.html \
#     -P program_page.cmake
file(READ ${CAPTION} title)
# As HTML text, in an element or an attribute; a brace is written as a reference too, so that
# no text reads as a placeholder of Emscripten's ({{{ SCRIPT }}}).
function(as_html text variable)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  string(REPLACE "{" "&#123;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
as_html("${title}" title)
as_html("${DESCRIPTION}" description)
file(READ ${TEMPLATE} page)
string(REPLACE "@PAGE_TITLE@" "${title}" page "${page}")
string(REPLACE "@PAGE_DESCRIPTION@" "${description}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
