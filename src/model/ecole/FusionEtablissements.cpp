#include "model/ecole/FusionEtablissements.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/WinEtablissement.h"

#include <cstring>
#include <set>

namespace {

// The current base slot for the time of the alignment, put back afterwards (also when an order
// raises).
class GardeSlot {
public:
    GardeSlot() : ancien_(NumeroBaseCourante()) {}
    ~GardeSlot() { AffecterBaseCourante(ancien_); }
    GardeSlot(const GardeSlot&) = delete;
    GardeSlot& operator=(const GardeSlot&) = delete;

private:
    int ancien_;
};

// The distinct national numbers of a table's establishments (an empty number counts).
std::set<QString> NumerosRNE(TNetEtablissement& table) {
    std::set<QString> numeros;
    table.PourChaqueEtablissement(2, [&](std::uint32_t) {
        numeros.insert(table.Courant().NumeroRNE.VersChaine());
        return false;
    });
    return numeros;
}

bool SlotDeBaseValide(int slot) {
    return slot >= 0 && slot < NombreMaxBases;
}

// The national number of the own establishment of the slot's table; false when it has none.
bool NumeroPrincipal(int slot, QString& numero) {
    AffecterBaseCourante(slot);
    if (!ChercherEtablissementPrincipal()) return false;
    numero = TableEtablissement()->Courant().NumeroRNE.VersChaine();
    return true;
}

// Gives the slot's own establishment that number, when it has one (a refusal leaves it as it is).
void DonnerNumeroPrincipal(int slot, const QString& numero) {
    AffecterBaseCourante(slot);
    if (ChercherEtablissementPrincipal()) ModifierNumeroRNEEtablissement(numero);
}

IResultat VerifierFusionEtablissements(TNetXi& source, TNetXi& destination, TNetParametresFusion& P) {
    if (P.Genre != 1 || !InterfaceFusionEcole().GestionNEtablissement()) return {};
    auto* s = dynamic_cast<TNetEtablissement*>(&source);
    auto* d = dynamic_cast<TNetEtablissement*>(&destination);
    if (!s || !d) return {};
    TOptionsFusionEcole* options = OptionsFusionEcole(P);
    std::uint8_t drapeaux = options ? options->Options : 0;
    IResultat r = AnalyserFaisabiliteFusionEtablissements(*s, *d, drapeaux);
    if (options) options->Options = drapeaux;
    return r;
}

IResultat AlignerEtablissements(TNetXi&, TNetXi&, TNetParametresFusion& P) {
    if (P.Phase == 0) return {};
    const int source = P.NumeroBaseSource();
    const int destination = P.NumeroBaseDestination();
    if (!SlotDeBaseValide(source) || !SlotDeBaseValide(destination)) return {};
    const TOptionsFusionEcole* options = OptionsFusionEcole(P);
    const std::uint8_t drapeaux = options ? options->Options : 0;
    const GardeSlot garde;
    QString numero;
    if (!InterfaceFusionEcole().GestionNEtablissement() ||
        (!(drapeaux & OptionFusionNumeroDeLaSource) && (drapeaux & OptionFusionNumeroDeLaDestination))) {
        // The source's own establishment takes the destination's number.
        if (NumeroPrincipal(destination, numero)) DonnerNumeroPrincipal(source, numero);
    } else if (drapeaux & OptionFusionNumeroDeLaSource) {
        // The destination's own establishment takes the source's number.
        if (NumeroPrincipal(source, numero)) DonnerNumeroPrincipal(destination, numero);
    } else if ((drapeaux & OptionFusionNumeroChoisi) && options) {
        DonnerNumeroPrincipal(source, options->Etablissement.left(8));
    }
    return {};
}

IResultat FusionnerArticleEtablissement(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* etablissements = dynamic_cast<TNetEtablissement*>(&destination);
    TArticleEtablissement a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!etablissements || TableEtablissement() != etablissements)
        return RefusFusionArticle(
            destination.Nom(), a.Ident,
            QStringLiteral("la table de destination n'est pas celle de la base courante"));
    if (a.GenreEtablissement != 0) {
        TNetXi* genres = destination.Base().TableXi(QStringLiteral("GENREETABLISSEMENT"));
        const std::uint32_t genre = a.GenreEtablissement;
        if (!genres || !TraduireNumero(a.GenreEtablissement, genres))
            return RefusFusionArticle(destination.Nom(), a.Ident,
                                      RaisonReferenceNonFusionnee(QStringLiteral("GenreEtablissement"), genre,
                                                                  QStringLiteral("GENREETABLISSEMENT")));
    }
    std::uint32_t numero = 0;
    const bool principalSource = a.RangEtablissement == 0;
    if (P.Genre != 3 || !principalSource) {
        if (CreerEtablissementSurModele(a)) {
            numero = etablissements->EtablissementCourant();
            ModifierRangEtablissement(1);
        }
    } else if (ChercherEtablissementPrincipal()) {
        const std::uint32_t principal = etablissements->EtablissementCourant();
        if (ModifierEtablissementSurModele(a)) numero = principal;
    }
    if (numero == 0) {
        // Typically an establishment of that number is already there: it stands for the source's.
        if (!ChercherEtablissementParNumeroRNE(a.NumeroRNE.VersChaine()))
            return RefusFusionArticle(destination.Nom(), a.Ident,
                                      QStringLiteral("aucun établissement de numéro '%1' ne peut le recevoir")
                                          .arg(a.NumeroRNE.VersChaine()));
        numero = etablissements->EtablissementCourant();
    }
    AjouterTraduction(&destination, source, numero);
    return {};
}

} // namespace

IResultat AnalyserFaisabiliteFusionEtablissements(TNetEtablissement& source, TNetEtablissement& destination,
                                                  std::uint8_t& drapeaux, QString* message) {
    const std::set<QString> s = NumerosRNE(source);
    const std::set<QString> d = NumerosRNE(destination);
    const auto seul = [](const std::set<QString>& e, bool vide) {
        return e.size() == 1 && e.begin()->isEmpty() == vide;
    };
    if (s.size() == 1 && d.size() == 1) {
        if (seul(d, true) && seul(s, false)) {
            drapeaux |= OptionFusionNumeroDeLaSource;
            return {};
        }
        if (seul(d, false) && seul(s, true)) {
            drapeaux |= OptionFusionNumeroDeLaDestination;
            return {};
        }
    }
    const char* cle = nullptr;
    if (s.size() > 1 && seul(d, true)) {
        cle = CleFusionImpossibleEtablissementDansSource;
    } else {
        std::set<QString> u = d;
        u.insert(s.begin(), s.end());
        if (u.size() < 3) return {};
        if (u.size() == 3 && seul(s, true)) {
            drapeaux |= OptionFusionNumeroChoisi;
            return {};
        }
        cle = CleFusionImpossibleNombreEtablissementTropGrand;
    }
    const QString raison = Traduire(QString::fromLatin1(cle));
    if (message)
        *message = raison;
    else
        InterfaceFusionEcole().AfficherMessage(raison, QString());
    return std::make_shared<TErreur>(QString::fromLatin1(TexteFusionEtablissementsPasFaisable));
}

void EnregistrerReglesFusionEtablissements() {
    DefinirReglesFusion(QStringLiteral("ETABLISSEMENT"), TDeclarationReglesFusion()
                                                             .Phases({0, 1, 3})
                                                             .VerifierFusion(VerifierFusionEtablissements)
                                                             .AvantFusion(AlignerEtablissements)
                                                             .FusionnerArticle(FusionnerArticleEtablissement)
                                                             .Construire());
}
