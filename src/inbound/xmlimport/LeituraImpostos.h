#pragma once
// The item tax readers of both mapping screens, for either NF-e layout's
// binding (the layouts name their groups alike; a value a layout lacks
// stays empty): one tax element into plain texts, from the first variant
// group it carries (the one whose situation code is not empty). Values stay
// the XML's texts; every output is emptied first, so a value the group
// lacks never keeps an earlier item's.
#include <initializer_list>
#include <string>

namespace xmlimport_detail {

inline void Esvazia(std::initializer_list<std::string*> saidas) {
    for (std::string* s : saidas) s->clear();
}

template <class P>
void LeICMSNFe(
    const P& ICMS, std::string& CST, std::string& AliquotaICMS,
    std::string& BaseICMS, std::string& ValorICMS, std::string& AliquotaICMSReducao, std::string& AliquotaICMSST,
    std::string& BaseICMSST, std::string& ValorICMSST, std::string& AliquotaICMSReducaoST,
    std::string& BaseCalculoFCPST, std::string& AliquotaCalculoFCPST, std::string& ValorFCPST,
    std::string& BaseCalculoFCPSTRet, std::string& AliquotaCalculooFCPSTRet, std::string& ValoroFCPSTRet) {
    Esvazia({&CST, &AliquotaICMS, &BaseICMS, &ValorICMS, &AliquotaICMSReducao, &AliquotaICMSST, &BaseICMSST,
             &ValorICMSST, &AliquotaICMSReducaoST, &BaseCalculoFCPST, &AliquotaCalculoFCPST, &ValorFCPST,
             &BaseCalculoFCPSTRet, &AliquotaCalculooFCPSTRet, &ValoroFCPSTRet});
    if (!ICMS) return;
    // The own ICMS and its substitution, as the groups that have them name them.
    auto proprio = [&](auto& g) {
        AliquotaICMS = g->Get_PICMS();
        BaseICMS = g->Get_VBC();
        ValorICMS = g->Get_VICMS();
    };
    auto st = [&](auto& g) {
        AliquotaICMSST = g->Get_PICMSST();
        BaseICMSST = g->Get_VBCST();
        ValorICMSST = g->Get_VICMSST();
        AliquotaICMSReducaoST = g->Get_PRedBCST();
    };
    // The poverty fund, where the layout has it.
    auto fcpst = [&](auto& g) {
        if constexpr (requires { g->Get_VBCFCPST(); }) {
            BaseCalculoFCPST = g->Get_VBCFCPST();
            AliquotaCalculoFCPST = g->Get_PFCPST();
            ValorFCPST = g->Get_VFCPST();
        }
    };
    auto fcpstRet = [&](auto& g) {
        if constexpr (requires { g->Get_VBCFCPSTRet(); }) {
            BaseCalculoFCPSTRet = g->Get_VBCFCPSTRet();
            AliquotaCalculooFCPSTRet = g->Get_PFCPSTRet();
            ValoroFCPSTRet = g->Get_VFCPSTRet();
        }
    };
    auto credito = [&](auto& g) {
        AliquotaICMS = g->Get_PCredSN();
        ValorICMS = g->Get_VCredICMSSN();
    };
    // Origin digit and situation code, one text.
    auto cst = [&](auto& g) { return !g->Get_CST().empty() ? (CST = g->Get_Orig() + g->Get_CST(), true) : false; };
    auto csosn = [&](auto& g) { return !g->Get_CSOSN().empty() ? (CST = g->Get_CSOSN(), true) : false; };

    if (auto g = ICMS->Get_ICMS00(); cst(g)) {
        proprio(g);
    } else if (auto g = ICMS->Get_ICMS10(); cst(g)) {
        proprio(g);
        st(g);
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMS20(); cst(g)) {
        proprio(g);
        AliquotaICMSReducao = g->Get_PRedBC();
    } else if (auto g = ICMS->Get_ICMS30(); cst(g)) {
        st(g);
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMS40(); cst(g)) {
        ValorICMS = g->Get_VICMSDeson();
    } else if (auto g = ICMS->Get_ICMS51(); cst(g)) {
        proprio(g);
    } else if (auto g = ICMS->Get_ICMS60(); cst(g)) {
        fcpstRet(g);
    } else if (auto g = ICMS->Get_ICMS70(); cst(g)) {
        proprio(g);
        st(g);
        AliquotaICMSReducao = g->Get_PRedBC();
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMS90(); cst(g)) {
        proprio(g);
        st(g);
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMSSN101(); csosn(g)) {
        credito(g);
    } else if (auto g = ICMS->Get_ICMSSN102(); csosn(g)) {
    } else if (auto g = ICMS->Get_ICMSSN201(); csosn(g)) {
        credito(g);
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMSSN202(); csosn(g)) {
        fcpst(g);
    } else if (auto g = ICMS->Get_ICMSSN500(); csosn(g)) {
        // The withheld amounts go where the mapping reads them.
        BaseICMS = g->Get_VBCSTRet();
        BaseICMSST = g->Get_VICMSSTRet();
        fcpstRet(g);
    } else {
        // The last group is read without asking whether it is there: an item
        // of another group (ICMSPart, ICMSST) reads it empty.
        auto sn = ICMS->Get_ICMSSN900();
        CST = sn->Get_CSOSN();
        proprio(sn);
        st(sn);
        fcpst(sn);
    }
}

template <class P>
void LeIPI(const P& IPI,
                                                     std::string& CST, std::string& AliquotaIPI, std::string& BaseIPI,
                                                     std::string& ValorIPI) {
    Esvazia({&CST, &AliquotaIPI, &BaseIPI, &ValorIPI});
    if (!IPI) return;
    if (auto nt = IPI->Get_IPINT(); !nt->Get_CST().empty()) {
        CST = nt->Get_CST();
    } else if (auto trib = IPI->Get_IPITrib(); !trib->Get_CST().empty()) {
        CST = trib->Get_CST();
        AliquotaIPI = trib->Get_PIPI();
        BaseIPI = trib->Get_VBC();
        ValorIPI = trib->Get_VIPI();
    }
}

// PIS and COFINS are twin elements: the same four groups, in the same
// order, under the tax's own names; each group is read only when the ones
// before it are absent.
template <class Aliq, class NT, class Outr, class Qtde, class Taxa, class Imposto>
void LeContribuicao(Aliq aliq, NT nt, Outr outr, Qtde qtde, Taxa taxa, Imposto imposto, std::string& CST,
                    std::string& Aliquota, std::string& Base, std::string& Valor) {
    auto comTaxa = [&](auto g) {
        CST = g->Get_CST();
        Aliquota = taxa(g);
        Base = g->Get_VBC();
        Valor = imposto(g);
    };
    if (auto g = aliq(); !g->Get_CST().empty()) {
        comTaxa(g);
    } else if (auto g = nt(); !g->Get_CST().empty()) {
        CST = g->Get_CST();
    } else if (auto g = outr(); !g->Get_CST().empty()) {
        comTaxa(g);
    } else if (auto g = qtde(); !g->Get_CST().empty()) {
        CST = g->Get_CST();
        Valor = imposto(g);
    }
}

template <class P>
void LePIS(const P& PIS,
                                                     std::string& CST, std::string& AliquotaPIS, std::string& BasePIS,
                                                     std::string& ValorPIS) {
    Esvazia({&CST, &AliquotaPIS, &BasePIS, &ValorPIS});
    if (!PIS) return;
    LeContribuicao([&] { return PIS->Get_PISAliq(); }, [&] { return PIS->Get_PISNT(); },
                   [&] { return PIS->Get_PISOutr(); }, [&] { return PIS->Get_PISQtde(); },
                   [](auto& g) { return g->Get_PPIS(); }, [](auto& g) { return g->Get_VPIS(); }, CST, AliquotaPIS,
                   BasePIS, ValorPIS);
}

template <class P>
void LeCOFINS(const P& COFINS,
                                                        std::string& CST, std::string& AliquotaCOFINS,
                                                        std::string& BaseCOFINS, std::string& ValorCOFINS) {
    Esvazia({&CST, &AliquotaCOFINS, &BaseCOFINS, &ValorCOFINS});
    if (!COFINS) return;
    LeContribuicao([&] { return COFINS->Get_COFINSAliq(); }, [&] { return COFINS->Get_COFINSNT(); },
                   [&] { return COFINS->Get_COFINSOutr(); }, [&] { return COFINS->Get_COFINSQtde(); },
                   [](auto& g) { return g->Get_PCOFINS(); }, [](auto& g) { return g->Get_VCOFINS(); }, CST,
                   AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
}

}  // namespace xmlimport_detail
