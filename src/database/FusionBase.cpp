#include "database/FusionBase.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/TableNet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

bool EstErreur(const IResultat& r) {
    return r && r->EstErreur();
}

// ---- Translations ----

using TCleTraduction = std::pair<const TNetXi*, std::uint32_t>;

std::unique_ptr<std::map<TCleTraduction, std::uint32_t>>& Traductions() {
    static std::unique_ptr<std::map<TCleTraduction, std::uint32_t>> traductions;
    return traductions;
}

// ---- Rules ----

std::map<QString, std::shared_ptr<const TReglesFusionTable>>& ReglesDeclarees() {
    static std::map<QString, std::shared_ptr<const TReglesFusionTable>> regles;
    return regles;
}

bool PhaseDe(const TReglesFusionTable& regles, std::uint8_t phase) {
    return phase <= 7 && (regles.Phases & (1u << phase)) != 0;
}

std::uint32_t IdentDe(const void* article) {
    std::uint32_t ident = 0;
    std::memcpy(&ident, article, 4);
    return ident;
}

// The current base slot for the time of a step, put back afterwards (also on failure).
class GardeBaseCourante {
public:
    explicit GardeBaseCourante(std::int32_t slot) : ancien_(NumeroBaseCourante()) {
        if (slot >= 0 && slot < NombreMaxBases) AffecterBaseCourante(slot);
    }
    ~GardeBaseCourante() { AffecterBaseCourante(ancien_); }
    GardeBaseCourante(const GardeBaseCourante&) = delete;
    GardeBaseCourante& operator=(const GardeBaseCourante&) = delete;

private:
    int ancien_;
};

} // namespace

// ---- Parameters ----

TNetParametresFusion::TNetParametresFusion(std::uint8_t Genre, void* Donnees)
    : Genre(Genre), Donnees(Donnees) {}

void TNetParametresFusion::AffecterBaseSource(TNetBase* Base) {
    baseSource_ = Base;
    slotSource_ = Base ? NumeroDeBase(Base) : -1;
}

void TNetParametresFusion::AffecterBaseDestination(TNetBase* Base) {
    baseDestination_ = Base;
    slotDestination_ = Base ? NumeroDeBase(Base) : -1;
}

void TNetParametresFusion::AjouterErreur(const IResultat& Erreur) {
    if (!Erreur) return;
    if (!resultat_) resultat_ = std::make_shared<TErreur>(QStringLiteral("Erreur pendant la fusion"));
    resultat_->AjouterResultat(Erreur);
}

void TNetParametresFusion::TransfererResultat(IResultat& Resultat) {
    if (!resultat_) return;
    if (Resultat && Resultat != resultat_)
        Resultat->AjouterResultat(resultat_);
    else
        Resultat = resultat_;
    resultat_.reset();
}

TypeInfosFusion InfosFusion(const TNetParametresFusion* Parametres) {
    TypeInfosFusion infos;
    if (!Parametres) return infos;
    infos.BaseSource = Parametres->NumeroBaseSource();
    infos.BaseDestination = Parametres->NumeroBaseDestination();
    infos.Genre = Parametres->Genre;
    infos.Phase = Parametres->Phase;
    infos.Donnees = Parametres->Donnees;
    return infos;
}

// ---- Translations ----

void ReinitialiserTraductions() {
    Traductions() = std::make_unique<std::map<TCleTraduction, std::uint32_t>>();
}

void DetruireTraductions() {
    Traductions().reset();
}

bool AjouterTraduction(const TNetXi* Table, std::uint32_t AncienNumero, std::uint32_t NouveauNumero) {
    if (!Traductions()) ReinitialiserTraductions();
    return Traductions()->emplace(TCleTraduction{Table, AncienNumero}, NouveauNumero).second;
}

bool TraduireNumero(std::uint32_t& Numero, const TNetXi* Table) {
    if (!Traductions()) return false;
    const auto it = Traductions()->find(TCleTraduction{Table, Numero});
    if (it == Traductions()->end()) return false;
    Numero = it->second;
    return true;
}

// ---- Rules ----

void DefinirReglesFusion(const QString& NomTable, std::shared_ptr<const TReglesFusionTable> Regles) {
    if (Regles)
        ReglesDeclarees()[NomTable] = std::move(Regles);
    else
        ReglesDeclarees().erase(NomTable);
}

std::shared_ptr<const TReglesFusionTable> ReglesFusion(const QString& NomTable) {
    const auto it = ReglesDeclarees().find(NomTable);
    if (it != ReglesDeclarees().end()) return it->second;
    static const auto defaut = std::make_shared<const TReglesFusionTable>();
    return defaut;
}

TDeclarationReglesFusion::TDeclarationReglesFusion() : r_(std::make_shared<TReglesFusionTable>()) {}

TDeclarationReglesFusion& TDeclarationReglesFusion::Phases(std::initializer_list<int> Phases) {
    r_->Phases = 0;
    for (int p : Phases)
        if (p >= 0 && p <= 7) r_->Phases = std::uint8_t(r_->Phases | (1u << p));
    return *this;
}

TDeclarationReglesFusion& TDeclarationReglesFusion::IndexParcours(int NumIndex) {
    r_->IndexParcours = NumIndex;
    return *this;
}

TDeclarationReglesFusion& TDeclarationReglesFusion::IndexIdentite(int NumIndex) {
    indexIdentite_ = NumIndex;
    return *this;
}

TDeclarationReglesFusion& TDeclarationReglesFusion::ReferenceFacultative(const QString& Champ) {
    facultatives_.push_back(Champ);
    return *this;
}

TDeclarationReglesFusion& TDeclarationReglesFusion::AvantFusion(decltype(TReglesFusionTable::AvantFusion) F) {
    r_->AvantFusion = std::move(F);
    return *this;
}

TDeclarationReglesFusion& TDeclarationReglesFusion::ApresFusion(decltype(TReglesFusionTable::ApresFusion) F) {
    r_->ApresFusion = std::move(F);
    return *this;
}

TDeclarationReglesFusion&
TDeclarationReglesFusion::VerifierFusion(decltype(TReglesFusionTable::VerifierFusion) F) {
    r_->VerifierFusion = std::move(F);
    return *this;
}

TDeclarationReglesFusion&
TDeclarationReglesFusion::FusionnerArticle(decltype(TReglesFusionTable::FusionnerArticle) F) {
    r_->FusionnerArticle = std::move(F);
    personnalise_ = true;
    return *this;
}

std::shared_ptr<const TReglesFusionTable> TDeclarationReglesFusion::Construire() const {
    auto regles = std::make_shared<TReglesFusionTable>(*r_);
    if (!personnalise_) {
        regles->FusionnerArticle = [index = indexIdentite_, facultatives = facultatives_](
                                       TNetXi& destination, const void* article, TNetParametresFusion& p) {
            auto* declaree = dynamic_cast<TNetXiZEF*>(&destination);
            if (!declaree)
                return Erreur(QStringLiteral("Article %1 de la table %2 non fusionné : la table n'est pas "
                                             "déclarée")
                                  .arg(IdentDe(article))
                                  .arg(destination.Nom()));
            return FusionnerArticleDeclare(*declaree, article, p, index, facultatives);
        };
    }
    return regles;
}

IResultat FusionnerArticleDeclare(TNetXiZEF& Destination, const void* Article, TNetParametresFusion& P,
                                  int IndexIdentite, const std::vector<QString>& ReferencesFacultatives) {
    const TDescriptionTable& d = Destination.Description();
    const std::uint32_t identSource = IdentDe(Article);
    const auto refus = [&](const QString& raison) {
        return Erreur(QStringLiteral("Article %1 de la table %2 non fusionné : %3")
                          .arg(identSource)
                          .arg(Destination.Nom(), raison));
    };
    if (!Destination.Handle()) return refus(QStringLiteral("la table de destination n'est pas créée"));

    // The source record's number: the walk's current record, else the record of its ident.
    std::uint32_t numeroSource = 0;
    if (TNetXi* source = P.TableSource(); source && source->Handle()) {
        numeroSource = source->Handle()->XiNumeroCourant();
        std::uint32_t ident = 0;
        if (numeroSource == 0 || !source->IdentDeNumero(numeroSource, ident) || ident != identSource)
            source->NumeroDIdent(identSource, numeroSource);
    }

    std::vector<unsigned char> article(d.TailleMemoire);
    std::memcpy(article.data(), Article, d.TailleMemoire);
    for (const TChampArticle& champ : d.Champs) {
        if (champ.Genre != EGenreChamp::Reference) continue;
        TNetXi* cible = Destination.Base().TableXi(champ.TableReferencee);
        const bool facultative = std::find(ReferencesFacultatives.begin(), ReferencesFacultatives.end(),
                                           champ.Nom) != ReferencesFacultatives.end();
        for (std::uint32_t k = 0; k < champ.Nombre; ++k) {
            unsigned char* valeur = article.data() + champ.Decalage + 4 * k;
            std::uint32_t numero = 0;
            std::memcpy(&numero, valeur, 4);
            if (numero == 0) continue;
            const std::uint32_t numeroSourceReference = numero;
            if (!cible || !TraduireNumero(numero, cible)) {
                if (!facultative)
                    return refus(QStringLiteral("la référence %1 (article %2 de la table %3) n'a pas été "
                                                "fusionnée")
                                     .arg(champ.Nom)
                                     .arg(numeroSourceReference)
                                     .arg(champ.TableReferencee));
                numero = 0;
            }
            std::memcpy(valeur, &numero, 4);
        }
    }

    std::uint32_t numero = 0;
    if (IndexIdentite > 1) numero = Destination.Handle()->XiNumeroCle(IndexIdentite, article.data());
    if (numero == 0) {
        const IResultat r = Destination.CreerArticle(article.data(), numero);
        if (EstErreur(r) || numero == 0) {
            IResultat erreur = refus(QStringLiteral("la création est refusée par la table de destination"));
            if (r) erreur->AjouterResultat(r);
            return erreur;
        }
    }
    if (numeroSource != 0) AjouterTraduction(&Destination, numeroSource, numero);
    return {};
}

// ---- Steps ----

IResultat FusionnerAvec(TNetXi& Source, TNetXi& Destination, TNetParametresFusion& P) {
    const auto regles = ReglesFusion(Source.Nom());
    if (!PhaseDe(*regles, P.Phase)) return {};
    if (P.Phase != 0) return ExecuterFusion(Source, Destination, P);
    if (regles->VerifierFusion) P.AjouterErreur(regles->VerifierFusion(Source, Destination, P));
    return P.Resultat();
}

IResultat ExecuterFusion(TNetXi& Source, TNetXi& Destination, TNetParametresFusion& P) {
    const auto regles = ReglesFusion(Destination.Nom());
    TXi* xi = Source.Handle();
    if (!xi) return P.Resultat();
    if (!regles->FusionnerArticle) {
        // Records the table has no way to merge are not brought over; that is said, once per table.
        if (Source.Nombre() != 0)
            P.AjouterErreur(Erreur(QStringLiteral("Table %1 : %2 article(s) non fusionné(s), la table n'a "
                                                  "pas de règle de fusion")
                                       .arg(Source.Nom())
                                       .arg(Source.Nombre())));
        return P.Resultat();
    }
    Source.EmpilerCourant();
    struct Fin {
        TNetXi& t;
        ~Fin() { t.DepilerCourant(); }
    } fin{Source};
    for (std::uint32_t n : xi->XiListerNumeros(regles->IndexParcours)) {
        if (!xi->XiLire(n)) continue;
        try {
            if (IResultat r = regles->FusionnerArticle(Destination, xi->Tampon(), P)) P.AjouterErreur(r);
        } catch (const ExceptionZef& e) {
            // The record is not merged; the walk goes on with the next one.
            P.AjouterErreur(Erreur(QStringLiteral("Article %1 de la table %2 non fusionné : %3")
                                       .arg(IdentDe(xi->Tampon()))
                                       .arg(Source.Nom(), e.message())));
        }
        // What a hook changed in the source buffer is discarded.
        xi->XiLire(n);
    }
    return P.Resultat();
}

IResultat FusionnerTable(TNetXi* Destination, TNetXi* Source, TNetParametresFusion& P) {
    if (!Destination || !Source) return {};
    const auto regles = ReglesFusion(Source->Nom());
    if (!PhaseDe(*regles, P.Phase)) return {};
    P.AffecterTableSource(Source);
    P.AffecterTableDestination(Destination);
    const GardeBaseCourante garde(P.NumeroBaseDestination());
    const auto reglesDestination = ReglesFusion(Destination->Nom());
    if (reglesDestination->AvantFusion)
        if (IResultat r = reglesDestination->AvantFusion(*Destination, *Source, P)) return r;
    IResultat x;
    try {
        x = FusionnerAvec(*Source, *Destination, P);
    } catch (...) {
        if (reglesDestination->ApresFusion) reglesDestination->ApresFusion(*Destination, *Source, P);
        throw;
    }
    IResultat apres;
    if (reglesDestination->ApresFusion) apres = reglesDestination->ApresFusion(*Destination, *Source, P);
    return x ? x : apres;
}

IResultat FusionnerBases(TNetBase* Destination, TNetBase* Source, TNetParametresFusion& P,
                         IEtapesFusionBase* Etapes) {
    if (!Source || !Destination)
        return Erreur(QStringLiteral("TNetBase.FusionnerBases : Base source ou destination inexistante"));
    if (P.Genre == 0) return {};
    P.AffecterBaseSource(Source);
    P.AffecterBaseDestination(Destination);
    IEtapesFusionBase neutre;
    IEtapesFusionBase& etapes = Etapes ? *Etapes : neutre;

    IResultat erreur;
    for (std::uint8_t phase = 0; phase <= 3 && !erreur; ++phase) {
        if (phase != 0 && phase != P.Genre) continue;
        P.Phase = phase;
        if (IResultat r = etapes.FaireAvantFusionnerAvec(*Source, P); EstErreur(r)) {
            erreur = r;
            break;
        }
        try {
            // The tables as the phase starts.
            const std::vector<TNetXi*> tables = Source->TablesXi();
            for (TNetXi* s : tables) {
                TNetXi* d = Destination->TableXi(s->Nom());
                if (!d) continue;
                const IResultat r = FusionnerTable(d, s, P);
                if (phase == 0 && EstErreur(r)) {
                    erreur = r;
                    break;
                }
            }
        } catch (...) {
            etapes.FaireApresFusionnerAvec(*Source, P);
            throw;
        }
        if (IResultat r = etapes.FaireApresFusionnerAvec(*Source, P); EstErreur(r) && !erreur) erreur = r;
    }
    P.AffecterTableSource(nullptr);
    P.AffecterTableDestination(nullptr);
    // The records that could not be merged are part of the answer.
    P.TransfererResultat(erreur);
    return erreur;
}
