#include "model/gep/WinModalite.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/TablesBase.h"
#include "model/cours/TextesCours.h"
#include "model/ecole/WinProfesseur.h"

#include <cstring>

THandlesTable<TNetModalite> HandlesModalite{};
THandlesTable<TNetModaliteGEP> HandlesModaliteGEP{};

TNetModalite* TableModalite(INetBaseTables& base) {
    return dynamic_cast<TNetModalite*>(base.TableXi(QStringLiteral("MODALITE")));
}

TNetModaliteGEP* TableModaliteGEP(INetBaseTables& base) {
    return dynamic_cast<TNetModaliteGEP*>(base.TableXi(QStringLiteral("MODALITEGEP")));
}

QString CodeModaliteCG() {
    const QString texte = Traduire(QStringLiteral("WinCoursModaliteCG"));
    return texte.isEmpty() ? QStringLiteral("CG") : texte.left(2);
}

namespace {

template <class T> bool PreteModalite(const T* t) {
    return t != nullptr && t->Handle() != nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionModaliteGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleModaliteGEP> t(QStringLiteral("MODALITEGEP"),
                                                 QStringLiteral("TNetModaliteGEP"));
        t.Champ(QStringLiteral("Code"), &TArticleModaliteGEP::Code)
            .Champ(QStringLiteral("CoEns"), &TArticleModaliteGEP::CoEns)
            .Champ(QStringLiteral("Traite"), &TArticleModaliteGEP::Traite);
        // Index 2: the code, two codes differing only in letter case being the same.
        t.Index(true,
                {t.Cle(&TArticleModaliteGEP::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte<2>))});
        // The file holds the two flags in the other order.
        t.FormatCourant(TailleArticleFichierModaliteGEP)
            .Champ(&TArticleModaliteGEP::Ident, 0)
            .Champ(&TArticleModaliteGEP::Code, 4)
            .Champ(&TArticleModaliteGEP::Traite, 10)
            .Champ(&TArticleModaliteGEP::CoEns, 11);
        t.FormatAncien(QStringLiteral("TNetModaliteGEPAvant1101"), VersionInferieureA(11, 0, 1, 0, 4), 8)
            .Champ(&TArticleModaliteGEP::Ident, 0)
            .ChaineAnsi(&TArticleModaliteGEP::Code, 4, 2)
            .Champ(&TArticleModaliteGEP::Traite, 7);
        t.FormatAncien(QStringLiteral("TNetModaliteGEPAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&TArticleModaliteGEP::Ident, 0)
            .ChaineAnsi(&TArticleModaliteGEP::Code, 4, 2)
            .Champ(&TArticleModaliteGEP::Traite, 7)
            .Champ(&TArticleModaliteGEP::CoEns, 8);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionModalite() {
    static const auto description = [] {
        TDeclarationTable<TArticleModalite> t(QStringLiteral("MODALITE"), QStringLiteral("TNetModalite"));
        t.Reference(QStringLiteral("ModaliteGEP"), &TArticleModalite::ModaliteGEP,
                    QStringLiteral("MODALITEGEP"))
            .Champ(QStringLiteral("Code"), &TArticleModalite::Code)
            .Champ(QStringLiteral("Libelle"), &TArticleModalite::Libelle);
        t.Index(true, {t.Cle(&TArticleModalite::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte<2>))});
        t.Index(false, {t.Cle(&TArticleModalite::ModaliteGEP)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetModaliteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 28)
            .Champ(&TArticleModalite::Ident, 0)
            .Champ(&TArticleModalite::ModaliteGEP, 4)
            .ChaineAnsi(&TArticleModalite::Code, 8, 2)
            .ChaineAnsi(&TArticleModalite::Libelle, 11, 16);
        return t.Construire();
    }();
    return description;
}

// ---- MODALITEGEP ----

TNetModaliteGEP::TNetModaliteGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionModaliteGEP()), inscription_(HandlesModaliteGEP, this, slot) {}

TNetModaliteGEP::~TNetModaliteGEP() = default;

std::unique_ptr<TNetModaliteGEP> TNetModaliteGEP::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetModaliteGEP>(base, slot), version);
}

bool TNetModaliteGEP::ExisteModaliteGEP(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetModaliteGEP::NumeroDeModaliteGEPParCode(const QString& code) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Code = TypeChaineCourte<2>(code);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

QString TNetModaliteGEP::DumpModaliteGEP(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                         int indentation) {
    if (Handle() == nullptr) return {};
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("ModaliteGEP"), suffixe, indentation, [&] {
        const TArticleModaliteGEP a = Courant();
        QString s = QStringLiteral("%1").arg(QStringLiteral("ModaliteGEP"), indentation);
        if ((champs & 0x1Fu) != 0) {
            s += QStringLiteral(" :");
            if (champs & 0x01u) s += QStringLiteral(" N°%1;").arg(numero);
            if (champs & 0x02u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
            if (champs & 0x04u) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
            if (champs & 0x08u) s += QStringLiteral(" CoEns = %1;").arg(TexteBooleenTraduit(a.CoEns));
            if (champs & 0x10u) s += QStringLiteral(" Traite = %1;").arg(TexteBooleenTraduit(a.Traite));
        }
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        return s;
    });
}

// ---- MODALITE ----

TNetModalite::TNetModalite(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionModalite()), inscription_(HandlesModalite, this, slot) {}

TNetModalite::~TNetModalite() = default;

std::unique_ptr<TNetModalite> TNetModalite::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot) {
    return PreparerTable(std::make_unique<TNetModalite>(base, slot), version);
}

void TNetModalite::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    for (const QString& code : {QString(), CodeModaliteCG()}) {
        if (NumeroDeModaliteParCode(code) != 0) continue;
        TArticleModalite a;
        std::memset(static_cast<void*>(&a), 0, sizeof a);
        a.Code = TypeChaineCourte<2>(code);
        std::uint32_t numero = 0;
        CreerArticle(a, numero);
    }
}

bool TNetModalite::ExisteModalite(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetModalite::NumeroDeModaliteParCode(const QString& code) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Code = TypeChaineCourte<2>(code);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetModalite::NumeroModaliteCG() {
    return NumeroDeModaliteParCode(CodeModaliteCG());
}

std::uint32_t TNetModalite::ModaliteGEPDeModalite(std::uint32_t numero) const {
    TArticleModalite a{};
    return ExisteModalite(numero) && LireArticle(numero, a) ? a.ModaliteGEP : 0;
}

QString TNetModalite::DumpModalite(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                   int indentation) {
    if (Handle() == nullptr) return {};
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Modalite"), suffixe, indentation, [&] {
        const TArticleModalite a = Courant();
        QString s = QStringLiteral("%1").arg(QStringLiteral("Modalite"), indentation);
        if ((champs & 0x1Fu) != 0) {
            s += QStringLiteral(" :");
            if (champs & 0x01u) s += QStringLiteral(" N°%1;").arg(numero);
            if (champs & 0x02u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
            if (champs & 0x04u) s += QStringLiteral(" ModaliteGEP = %1;").arg(a.ModaliteGEP);
            if (champs & 0x08u) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
            if (champs & 0x10u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        }
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        if (a.ModaliteGEP != 0)
            if (TNetModaliteGEP* gep = TableModaliteGEP(Base()); PreteModalite(gep))
                s += QStringLiteral("\r\n") +
                     gep->DumpModaliteGEP(a.ModaliteGEP, 0x04, QString(), indentation + 2);
        return s;
    });
}

bool ModaliteExportableVersSTS(INetBaseTables& base, std::uint32_t modalite) {
    TNetModalite* modalites = TableModalite(base);
    TNetModaliteGEP* modalitesGEP = TableModaliteGEP(base);
    if (!PreteModalite(modalites) || !PreteModalite(modalitesGEP)) return false;
    const std::uint32_t gep = modalites->ModaliteGEPDeModalite(modalite);
    TArticleModaliteGEP a{};
    if (gep == NumeroDeModaliteGEPParDefaut() || !modalitesGEP->ExisteModaliteGEP(gep) ||
        !modalitesGEP->LireArticle(gep, a))
        return false;
    return a.Traite;
}

void EnregistrerModalites() {
    // Merged by code: a national modality or a modality already there is taken, else created; a link to a
    // national modality the destination cannot translate is cleared.
    DefinirReglesFusion(QStringLiteral("MODALITEGEP"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("MODALITE"), TDeclarationReglesFusion()
                                                        .IndexIdentite(2)
                                                        .ReferenceFacultative(QStringLiteral("ModaliteGEP"))
                                                        .Construire());
    EnregistrerCreationTable(
        QStringLiteral("MODALITEGEP"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetModaliteGEP::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("MODALITE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetModalite::CreerTable(t, v, slot));
        });
    EnregistrerServicesTableReference({QStringLiteral("MODALITE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetModalite* t = TableModalite(b);
                                           return PreteModalite(t) ? t->NumeroModaliteCG() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetModalite* t = TableModalite(b);
                                           TArticleModalite a{};
                                           return PreteModalite(t) && t->ExisteModalite(n) &&
                                                          t->LireArticle(n, a)
                                                      ? a.Code.VersChaine()
                                                      : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetModalite* t = TableModalite(b);
                                           return PreteModalite(t)
                                                      ? t->DumpModalite(n, 0x1F, QString(), indentation)
                                                      : QString();
                                       }});
    // The course's trace shows its modality through the modality's own dump.
    EnregistrerTraceurReferenceCours(
        QStringLiteral("MODALITE"), [](INetBaseTables& b, std::uint32_t n, int retrait, bool) -> QString {
            TNetModalite* t = TableModalite(b);
            return PreteModalite(t) ? t->DumpModalite(n, 0x1F, QString(), retrait) : QString();
        });
    EnregistrerServicesTableReference(
        {QStringLiteral("MODALITEGEP"),
         [](INetBaseTables&) -> std::uint32_t { return NumeroDeModaliteGEPParDefaut(); },
         {},
         {}});
}
