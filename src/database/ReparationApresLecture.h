// A record whose declared obligatory reference names no record after a read (the record it named is
// missing from the file; the read reported it) cannot be written back: every later save of the base
// would fail. After each read, the verifiers of the tables holding such records run with correction
// (repairing to the referenced table's default record, or deleting the record), so that the base opens
// with their repair report and saves. Not while merging or reloading from a stream.
#pragma once
#include "core/Resultat.h"

#include <vector>

class TNetBase;
class TNetXi;

// The record tables of the base holding a record whose declared obligatory reference is 0 or names no
// record of a table the base holds, in table order.
std::vector<TNetXi*> TablesAReferenceObligatoireManquante(TNetBase& Base);
// Their verifiers, with correction and messages; nil when there is none.
IResultat ReparerReferencesObligatoiresManquantes(TNetBase& Base);
// Adds the after-read step (once per process).
void EnregistrerReparationApresLecture();
