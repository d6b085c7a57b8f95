// What the test tools do with whole descriptions: write the description of a base's courses (and of
// everything they reference), read one with its checks, replay it into a base, replay and compare,
// cut a failing description down to the part involved in the failure, and copy one (renumbered).
// Documents are XML 1.0 in UTF-8, root "InfoZEF", first child "InfoBase".
#pragma once
#include "io/description/ConteneursZEF.h"

#include <QtCore/QByteArray>
#include <QtXml/QDomDocument>

// The largest document read, in bytes.
inline constexpr qint64 TailleMaxDescription = 256ll * 1024 * 1024;

QString NomRacineDescription();
// The document as written: UTF-8, indented by one blank, attributes "id", "ref", then by name.
QByteArray TexteDocumentDescription(const QDomDocument& Document);

// The description of the given objects of a kind of the base in the slot (Genre "Cours": courses).
// With Diagnostics each course carries the placement engine's reasons (slot 0 only).
QByteArray ExporterSelectionXML(int Slot, const QString& Genre, const std::vector<std::uint32_t>& Objets,
                                bool Placements = true, bool Diagnostics = false);
// Every course of the base in the slot (child courses through their parents).
QByteArray CreerXMLDeBase(int Slot, bool Placements = true, bool Diagnostics = false);

// Parses a document and finds its root and "InfoBase"; refuses (EDescriptionInvalide) what is not a
// description, with the line.
QDomDocument LireDocumentDescription(const QByteArray& Texte);

// Reads the description and creates every object in the open base of the slot, all or nothing: a
// document refused by the reader or by the base's grid raises EDescriptionInvalide and creates nothing;
// a container that cannot be created (a course the grid cannot hold) answers the correspondence with
// its recorded failure (CreerDansBase false) and creates nothing either.
std::unique_ptr<TCorrespondanceBaseXML> ImporterXML(const QByteArray& Texte, int Slot, const QString& Prefixe,
                                                    bool& Reussi);

// Replays the description into the open base of the slot and describes the base again through a fresh
// correspondence; the differences (empty when the base holds exactly what the description says). With
// Diagnostics the base's diagnostics are computed too (slot 0 only) and compared with the document's.
TDynErreurAbs TesterCreationBase(const QByteArray& Texte, int Slot, bool Diagnostics = false);

// Replays into the slot's base (emptied first by Vider) and, when a container fails, writes the part of
// the description involved (shuffled when asked). Empty when the replay succeeds.
QByteArray CreerBaseEtSelectionnerErreur(const QByteArray& Texte, int Slot, bool Melanger,
                                         const std::function<void()>& Vider);
// Passes of the above: the last failing description (the input when its replay succeeds).
QByteArray ReduireSurErreur(const QByteArray& Texte, int Slot, int Passes,
                            const std::function<void()>& Vider);
// The document read and written again: every container renumbered in document order.
QByteArray RecopierXML(const QByteArray& Texte);
// The same description with every kind's containers and the placements in a random order.
QByteArray MelangerXML(const QByteArray& Texte);
