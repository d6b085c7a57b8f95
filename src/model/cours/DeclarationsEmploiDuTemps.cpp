#include "model/cours/DeclarationsEmploiDuTemps.h"

#include "core/BinaryFormatter.h"
#include "core/ObjetInterfacable.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

TBinaryFormatter& FormatterBinaireDET(TCustomFormatter& f) {
    auto* binaire = dynamic_cast<TBinaryFormatter*>(&f);
    if (binaire == nullptr) throw std::invalid_argument("un ordre d'emploi du temps s'écrit en binaire");
    return *binaire;
}

std::vector<QString>& NomsDeclaresDET() {
    static std::vector<QString> noms;
    return noms;
}

template <class O> void DeclarerOrdreDET(const char* nom, std::function<std::unique_ptr<O>()> vide) {
    const QString n = QString::fromLatin1(nom);
    TSingletonMetaInfo::Instance().DeclarerClasse(n.toUpper(), typeid(TOrdreSerialisable<O>), [vide] {
        return std::unique_ptr<TObjetSerialisable>(new TOrdreSerialisable<O>(vide()));
    });
    NomsDeclaresDET().push_back(n);
}

template <class E> void DeclarerErreurDET(const char* nom, std::function<std::shared_ptr<E>()> vide) {
    const QString n = QString::fromLatin1(nom);
    TSingletonMetaInfo::Instance().DeclarerClasse(n.toUpper(), typeid(TErreurSerialisable<E>), [vide] {
        return std::unique_ptr<TObjetSerialisable>(new TErreurSerialisable<E>(vide()));
    });
    NomsDeclaresDET().push_back(n);
}

template <class E> std::shared_ptr<E> ErreurAccesVideDET() {
    return std::make_shared<E>(0, 0);
}
template <class E> std::shared_ptr<E> ErreurVideDET() {
    return std::make_shared<E>();
}

// Releases the timetable objects, then the access objects, at program end.
class TFinalisationEcritureEmploiDuTemps : public TClasseFinalisable {
public:
    void Finaliser() override { LibererEcritureEmploiDuTemps(); }
};

} // namespace

void TOrdreEmploiDuTempsSerialisable::Ecrire(TCustomFormatter& Formatter) const {
    ordre_->EcrireRequete(FormatterBinaireDET(Formatter));
}

void TOrdreEmploiDuTempsSerialisable::Lire(TCustomFormatter& Formatter) {
    ordre_->LireRequete(FormatterBinaireDET(Formatter));
}

void TErreurEmploiDuTempsSerialisable::Ecrire(TCustomFormatter& Formatter) const {
    if (const auto* acces = dynamic_cast<const TErreurAccesEmploiDuTemps*>(erreur_.get())) {
        Formatter.EcrireInteger(acces->Genre());
        Formatter.EcrireInteger(acces->Code());
    }
}

void TErreurEmploiDuTempsSerialisable::Lire(TCustomFormatter& Formatter) {
    auto* acces = dynamic_cast<TErreurAccesEmploiDuTemps*>(erreur_.get());
    if (acces == nullptr) return;
    std::int32_t genre = 0, code = 0;
    if (Formatter.LireInteger(genre) != 4 || Formatter.LireInteger(code) != 4)
        throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    // The same class again, with the values read.
    const QString classe = acces->NomClasse();
    if (classe == QStringLiteral("TErreurCreation"))
        erreur_ = std::make_shared<TErreurCreation>(genre, code);
    else if (classe == QStringLiteral("TErreurModification"))
        erreur_ = std::make_shared<TErreurModification>(genre, code);
    else if (classe == QStringLiteral("TErreurSuppression"))
        erreur_ = std::make_shared<TErreurSuppression>(genre, code);
    else
        erreur_ = std::make_shared<TErreurAccesEmploiDuTemps>(genre, code);
}

std::unique_ptr<TErreurEmploiDuTempsSerialisable> ErreurEmploiDuTempsSerialisable(const IResultat& Erreur) {
    auto e = std::dynamic_pointer_cast<TErreurEmploiDuTemps>(Erreur);
    if (!e) return nullptr;
    if (auto r = std::dynamic_pointer_cast<TErreurOperationRefusee>(e)) {
        DeclarerErreurDET<TErreurOperationRefusee>("TErreurOperationRefusee",
                                                   ErreurVideDET<TErreurOperationRefusee>);
        return std::make_unique<TErreurSerialisable<TErreurOperationRefusee>>(r);
    }
    // Most derived first.
    if (auto c = std::dynamic_pointer_cast<TErreurCreation>(e))
        return std::make_unique<TErreurSerialisable<TErreurCreation>>(c);
    if (auto m = std::dynamic_pointer_cast<TErreurModification>(e))
        return std::make_unique<TErreurSerialisable<TErreurModification>>(m);
    if (auto s = std::dynamic_pointer_cast<TErreurSuppression>(e))
        return std::make_unique<TErreurSerialisable<TErreurSuppression>>(s);
    if (auto a = std::dynamic_pointer_cast<TErreurAccesEmploiDuTemps>(e))
        return std::make_unique<TErreurSerialisable<TErreurAccesEmploiDuTemps>>(a);
    if (auto i = std::dynamic_pointer_cast<TErreurArgumentsInvalides>(e))
        return std::make_unique<TErreurSerialisable<TErreurArgumentsInvalides>>(i);
    if (auto x = std::dynamic_pointer_cast<TErreurArticleInexistant>(e))
        return std::make_unique<TErreurSerialisable<TErreurArticleInexistant>>(x);
    if (auto n = std::dynamic_pointer_cast<TErreurNonImplemente>(e))
        return std::make_unique<TErreurSerialisable<TErreurNonImplemente>>(n);
    return std::make_unique<TErreurSerialisable<TErreurEmploiDuTemps>>(e);
}

QStringList ClassesDeclareesEmploiDuTemps() {
    QStringList noms;
    for (const QString& n : NomsDeclaresDET())
        if (n != QStringLiteral("TErreurOperationRefusee")) noms << n;
    return noms;
}

void EnregistrerEcritureEmploiDuTemps() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    // Per-slot handles of the cancellations and of the course-resource relations start empty.
    TracerEtapeModule(QStringLiteral("Initialisation du module WinAnnulationCours."));
    TracerEtapeModule(QStringLiteral("Initialisation du module WinRelationCoursRessource."));
    const TArticleCours cours{};
    const TArticleRelationCoursRessource relation{};
    // The abstract order: a known name that creates nothing.
    TSingletonMetaInfo::Instance().DeclarerClasse(QStringLiteral("TORDREEMPLOIDUTEMPS"),
                                                  typeid(TOrdreEmploiDuTemps), {});
    NomsDeclaresDET().push_back(QStringLiteral("TOrdreEmploiDuTemps"));
    DeclarerOrdreDET<TOrdreCreerRelationCoursRessourceSurModele>(
        "TOrdreCreerRelationCoursRessourceSurModele",
        [relation] { return std::make_unique<TOrdreCreerRelationCoursRessourceSurModele>(0, relation); });
    DeclarerOrdreDET<TOrdreCreerCoursSurModele>("TOrdreCreerCoursSurModele", [cours] {
        return std::make_unique<TOrdreCreerCoursSurModele>(0, cours);
    });
    DeclarerOrdreDET<TOrdreModifierCoursSurModele>("TOrdreModifierCoursSurModele", [cours] {
        return std::make_unique<TOrdreModifierCoursSurModele>(0, cours, 0);
    });
    DeclarerOrdreDET<TOrdrePlacerCours>("TOrdrePlacerCours", [] {
        return std::make_unique<TOrdrePlacerCours>(0, 0, 0, TypePeriodeCours::SemaineAB, TDomaine{}, 0, 0);
    });
    DeclarerOrdreDET<TOrdreDeposerCours>("TOrdreDeposerCours", [] {
        return std::make_unique<TOrdreDeposerCours>(0, std::vector<std::uint32_t>{}, TDomaine{}, 0);
    });
    DeclarerOrdreDET<TOrdrePoserCoursFils>("TOrdrePoserCoursFils", [] {
        return std::make_unique<TOrdrePoserCoursFils>(0, 0, 0, TypePeriodeCours::SemaineAB, 0, TDomaine{}, 0);
    });
    DeclarerErreurDET<TErreurEmploiDuTemps>("TErreurEmploiDuTemps", ErreurVideDET<TErreurEmploiDuTemps>);
    DeclarerErreurDET<TErreurAccesEmploiDuTemps>("TErreurAccesEmploiDuTemps",
                                                 ErreurAccesVideDET<TErreurAccesEmploiDuTemps>);
    DeclarerErreurDET<TErreurCreation>("TErreurCreation", ErreurAccesVideDET<TErreurCreation>);
    DeclarerErreurDET<TErreurModification>("TErreurModification", ErreurAccesVideDET<TErreurModification>);
    DeclarerErreurDET<TErreurSuppression>("TErreurSuppression", ErreurAccesVideDET<TErreurSuppression>);
    DeclarerErreurDET<TErreurArgumentsInvalides>("TErreurArgumentsInvalides",
                                                 ErreurVideDET<TErreurArgumentsInvalides>);
    DeclarerErreurDET<TErreurArticleInexistant>("TErreurArticleInexistant",
                                                ErreurVideDET<TErreurArticleInexistant>);
    DeclarerErreurDET<TErreurNonImplemente>("TErreurNonImplemente", ErreurVideDET<TErreurNonImplemente>);
    // The default refusal list (reason 30, once) exists from now on.
    RefusEchecOrdre();
    TracerEtapeModule(QStringLiteral("Initialisation du module WinCompactageCours."));
    TracerEtapeModule(QStringLiteral("Initialisation du module WinMAJRessource."));
    static TFinalisationEcritureEmploiDuTemps finalisation;
    finalisation.InscrireFinalisation();
}

void LibererEcritureEmploiDuTemps() {
    TEmploiDuTemps::LibererEmploisDuTemps();
    TEmploiDuTempsParSemaine::LibererEmploisDuTempsParSemaine();
    LibererAccesEmploiDuTemps();
    TracerEtapeModule(QStringLiteral("Finalisation du module WinMAJRessource."));
}
