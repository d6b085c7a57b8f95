// The request forms of the timetable orders that carry whole records (a course or a course-resource
// relation as its file record), and the automatic alternation of a course record that those orders and
// the course field orders give a course whose alternation is 0.
//
// A record travels in its file form, references as Idents. A record that cannot be put in that form
// fails the write of the request (a request of zero bytes would later read as another record); a block
// that cannot be read back raises ESerialisationReferenceInvalide.
#pragma once
#include "core/BinaryFormatter.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <QtCore/QString>
#include <cstdint>

class INetBaseTables;
class TNetXi;

// A record block of a request whose references cannot be converted.
class ESerialisationReferenceInvalide : public EErreurFlux {
public:
    explicit ESerialisationReferenceInvalide(const QString& Message) : EErreurFlux(Message) {}
};

// The automatic alternation of a course record: the hook of the guarded access when it is set, the
// alternation table's default (blank) alternation otherwise.
std::uint32_t AlternanceCalculeeDeCours(INetBaseTables& Base, const TArticleCours& Article);

// Writes the record of table Table in its file form (Taille bytes, record number Numero for the
// record's own Ident). A conversion failure sends Trace to the debug output and raises
// ESerialisationReferenceInvalide with it.
void EcrireModeleFichier(TBinaryFormatter& F, TNetXi& Table, const void* Memoire, std::uint32_t Numero,
                         int Taille, const QString& Trace);
// Reads a block of Taille bytes and converts it into the zeroed memory record Memoire; a failure raises
// ESerialisationReferenceInvalide with the conversion's message.
void LireModeleFichier(TBinaryFormatter& F, TNetXi& Table, void* Memoire, int TailleMemoire, int Taille);

// The Ident of record Numero of the table of that name in the base; 0 for 0 or a record not found.
std::uint32_t IdentDansTableOrdre(INetBaseTables* Base, const char* Table, std::uint32_t Numero);
// The record number of that Ident; 0 when none.
std::uint32_t NumeroDansTableOrdre(INetBaseTables* Base, const char* Table, std::uint32_t Ident);
