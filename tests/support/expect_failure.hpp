// EXPECT_FAILURE_MSG: the statement throws bms::Failure (or a type derived from it) with exactly this message.
#pragma once

#include <gtest/gtest.h>

#include "failure.hpp"

// The do-while(false) wrapper makes the macro a single statement that takes a trailing semicolon,
// even inside an unbraced if. Both messages pass through toUtf8, so they compare and print as
// UTF-8 strings. An exception not derived from Failure is not caught here.
#define EXPECT_FAILURE_MSG(statement, expected)                                  \
  do {                                                                           \
    try {                                                                        \
      statement;                                                                 \
      ADD_FAILURE() << "expected a failure with message " << ::bms::toUtf8(expected); \
    } catch (const ::bms::Failure& failure) {                                    \
      EXPECT_EQ(::bms::toUtf8(failure.message()), ::bms::toUtf8(expected));     \
    }                                                                            \
  } while (false)
