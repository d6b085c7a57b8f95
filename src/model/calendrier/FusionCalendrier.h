// How alternations, periods and their relations take part in the merge of another base: a record with
// the same code (alternations), week set and label (periods) or triple (relations) is taken, any other
// is created; two bases whose periods differ cannot be merged. After the relations, the alternations'
// week sets are brought back to the union of their periods.
#pragma once

void EnregistrerReglesFusionCalendrier();
