# The key and vector of the enciphered data tables: one place, read by the game (through the
# generated header) and by the table packer, so the two always agree.
# Included by src/platform/crypto (the spire_codec library); sets SPIRE_CRYPTO_GENERATED_DIR.
set(spire_aes_key "${SPIRE_AES_KEY}")
if(spire_aes_key STREQUAL "")
  set(spire_aes_key "qwmrtplkvzxbnhgcejo")
endif()
set(spire_aes_vector "${SPIRE_AES_VECTOR}")
if(spire_aes_vector STREQUAL "")
  set(spire_aes_vector "pk41rw9mzt5e")
endif()
string(LENGTH "${spire_aes_key}" spire_key_length)
string(LENGTH "${spire_aes_vector}" spire_vector_length)
if(spire_key_length GREATER 32)
  message(FATAL_ERROR "SPIRE_AES_KEY is ${spire_key_length} bytes long; at most 32 are allowed")
endif()
if(spire_vector_length GREATER 16)
  message(FATAL_ERROR "SPIRE_AES_VECTOR is ${spire_vector_length} bytes long; at most 16 are allowed")
endif()

# Written as hex escapes so that any character of the setting is a valid C++ literal.
function(spire_hex_literal text out)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()
spire_hex_literal("${spire_aes_key}" SPIRE_AES_KEY_LITERAL)
spire_hex_literal("${spire_aes_vector}" SPIRE_AES_VECTOR_LITERAL)

set(SPIRE_CRYPTO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/crypto)
configure_file(${CMAKE_CURRENT_LIST_DIR}/AesSettings.h.in
  ${SPIRE_CRYPTO_GENERATED_DIR}/platform/crypto/AesSettings.h @ONLY)
