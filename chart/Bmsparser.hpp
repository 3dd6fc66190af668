// The chart module: conversion of a BMS chart text into its scratch-only edition, twice over (the
// stage functions one by one, and the streaming converter that the program runs), and the chart
// queries.
#pragma once

#include "bar_contents.hpp"
#include "failure.hpp"
#include "header.hpp"
#include "line_grammar.hpp"
#include "line_writer.hpp"
#include "literals.hpp"
#include "main_data_field.hpp"
#include "main_part.hpp"
#include "pipeline.hpp"
#include "queries.hpp"
#include "scratch_merge.hpp"
#include "text.hpp"
