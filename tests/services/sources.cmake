list(APPEND TEST_SOURCES
  services/layout_code_test.cpp
  services/proof_record_test.cpp
  services/settings_test.cpp)
