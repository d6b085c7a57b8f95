// libFuzzer target over the two saved forms of a property tree. The first byte chooses the form
// (even: the tagged byte form, odd: XML); the rest is the file.
//
// Beyond crashes and sanitizer reports: a tree that reads is written back, and that writing reads
// again and is written back identical (what is accepted round-trips); only the system's exceptions
// leave the readers.
#include "core/Exception.h"
#include "core/SauveursProprietes.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray EcrireTLVFuzz(const TProprietes& arbre) {
    QByteArray octets;
    QBuffer flux(&octets);
    flux.open(QIODevice::WriteOnly);
    TSauvegardeurTLV::EcrireTLV(&arbre, flux);
    return octets;
}

void LireTLVFuzz(TProprietes& arbre, QByteArray octets) {
    QBuffer flux(&octets);
    flux.open(QIODevice::ReadOnly);
    (void)TSauvegardeurTLV::Lire(arbre, flux);
}

QByteArray EcrireXMLFuzz(const TProprietes& arbre) {
    QByteArray octets;
    QXmlStreamWriter w(&octets);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Options"));
    TSauvegardeurXML::Ecrire(arbre, w);
    w.writeEndElement();
    w.writeEndDocument();
    return octets;
}

void LireXMLFuzz(TProprietes& arbre, const QByteArray& octets) {
    QXmlStreamReader r(octets);
    TSauvegardeurXML::Lire(arbre, r);
}

[[noreturn]] void EchecProprietes(const char* pourquoi, const ExceptionZef* e = nullptr) {
    std::fprintf(stderr, "FuzzProprietes: %s%s%s\n", pourquoi, e ? ": " : "", e ? e->what() : "");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
    if (Taille == 0) return 0;
    const bool xml = (Donnees[0] & 1) != 0;
    const QByteArray octets(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));
    const auto lire = [xml](TProprietes& a, const QByteArray& o) {
        xml ? LireXMLFuzz(a, o) : LireTLVFuzz(a, o);
    };
    const auto ecrire = [xml](const TProprietes& a) { return xml ? EcrireXMLFuzz(a) : EcrireTLVFuzz(a); };

    TProprietes lu;
    try {
        lire(lu, octets);
    } catch (const ExceptionZef&) {
        return 0;
    }
    QByteArray premiere;
    try {
        premiere = ecrire(lu);
    } catch (const ExceptionZef& e) {
        EchecProprietes("a tree read cannot be written", &e);
    }
    TProprietes relu;
    try {
        lire(relu, premiere);
    } catch (const ExceptionZef& e) {
        EchecProprietes("the writing of a tree read is refused", &e);
    }
    if (ecrire(relu) != premiere) EchecProprietes("writing, reading and writing again changes the tree");
    return 0;
}
