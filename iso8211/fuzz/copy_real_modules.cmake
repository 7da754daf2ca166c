# Copies the real modules (FROM) into the corpus folder (TO); a folder
# without modules is an error, not a smaller corpus.
file(GLOB modules ${FROM}/*.DDF)
if(NOT modules)
  message(FATAL_ERROR "no real modules (*.DDF) in ${FROM}")
endif()
file(COPY ${modules} DESTINATION ${TO})
