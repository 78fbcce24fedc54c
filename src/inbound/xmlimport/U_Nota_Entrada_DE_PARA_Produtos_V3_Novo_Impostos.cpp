// The item tax readers of the newer screen: its NF-e 4.00 binding's groups
// through the shared readers, and the CT-e's ICMS.
#include <string>

#include "inbound/xmlimport/LeituraImpostos.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v400/procNFe_v400.h"

using xmlimport_detail::Esvazia;

// Reads the tax groups of one document item into plain strings that the mapping later turns into
// row values. The four NF-e readers hand their arguments unchanged to the shared functions in
// xmlimport_detail, so a change of reading rules belongs there. The CT-e reader does its own work:
// it picks the one ICMS group that carries a CST and copies that group's figures. Results come
// back only through the reference parameters, and no state of the screen is read here.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeICMSNFe(
    const std::shared_ptr<procNFe_v400::IXMLICMS>& ICMS, std::string& CST, std::string& AliquotaICMS,
    std::string& BaseICMS, std::string& ValorICMS, std::string& AliquotaICMSReducao, std::string& AliquotaICMSST,
    std::string& BaseICMSST, std::string& ValorICMSST, std::string& AliquotaICMSReducaoST,
    std::string& BaseCalculoFCPST, std::string& AliquotaCalculoFCPST, std::string& ValorFCPST,
    std::string& BaseCalculoFCPSTRet, std::string& AliquotaCalculooFCPSTRet, std::string& ValoroFCPSTRet) {
    xmlimport_detail::LeICMSNFe(ICMS, CST, AliquotaICMS, BaseICMS, ValorICMS, AliquotaICMSReducao, AliquotaICMSST,
                                BaseICMSST, ValorICMSST, AliquotaICMSReducaoST, BaseCalculoFCPST, AliquotaCalculoFCPST,
                                ValorFCPST, BaseCalculoFCPSTRet, AliquotaCalculooFCPSTRet, ValoroFCPSTRet);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeIPI(const std::shared_ptr<procNFe_v400::IXMLTIpi>& IPI,
                                                     std::string& CST, std::string& AliquotaIPI, std::string& BaseIPI,
                                                     std::string& ValorIPI) {
    xmlimport_detail::LeIPI(IPI, CST, AliquotaIPI, BaseIPI, ValorIPI);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LePIS(const std::shared_ptr<procNFe_v400::IXMLPIS>& PIS,
                                                     std::string& CST, std::string& AliquotaPIS, std::string& BasePIS,
                                                     std::string& ValorPIS) {
    xmlimport_detail::LePIS(PIS, CST, AliquotaPIS, BasePIS, ValorPIS);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeCOFINS(const std::shared_ptr<procNFe_v400::IXMLCOFINS>& COFINS,
                                                        std::string& CST, std::string& AliquotaCOFINS,
                                                        std::string& BaseCOFINS, std::string& ValorCOFINS) {
    xmlimport_detail::LeCOFINS(COFINS, CST, AliquotaCOFINS, BaseCOFINS, ValorCOFINS);
}

// Tries the groups 00, 20, 45, 60 and 90 in that order and takes the first with a CST. When none
// has one, no group sets a CST or a figure.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeICMSCTe(const std::shared_ptr<procCTe_v200::IXMLImp>& Imp,
                                                         std::string& CST, std::string& AliquotaICMS,
                                                         std::string& BaseICMS, std::string& ValorICMS,
                                                         std::string& AliquotaICMSST, std::string& BaseICMSST,
                                                         std::string& ValorICMSST) {
    // Comes before the null check, so that the early return too leaves nothing of an earlier row
    // in the caller's strings.
    Esvazia({&CST, &AliquotaICMS, &BaseICMS, &ValorICMS, &AliquotaICMSST, &BaseICMSST, &ValorICMSST});
    if (!Imp) return;
    auto icms = Imp->Get_ICMS();
    // Test and assignment in one: a filled CST is stored and selects the branch. The group is
    // dereferenced without a null test, so presence is judged by the CST text alone.
    auto cst = [&](auto& g) { return !g->Get_CST().empty() ? (CST = g->Get_CST(), true) : false; };
    auto proprio = [&](auto& g) {
        AliquotaICMS = g->Get_PICMS();
        BaseICMS = g->Get_VBC();
        ValorICMS = g->Get_VICMS();
    };
    if (auto g = icms->Get_ICMS00(); cst(g)) {
        proprio(g);
    } else if (auto g = icms->Get_ICMS20(); cst(g)) {
        proprio(g);
    } else if (auto g = icms->Get_ICMS45(); cst(g)) {
        // Written as "0" and not left empty, because the mapping skips empty texts but stores a
        // zero. Group 60 below sets the CST alone, so its figures stay unset.
        AliquotaICMS = "0";
        BaseICMS = "0";
        ValorICMS = "0";
    } else if (auto g = icms->Get_ICMS60(); cst(g)) {
    } else if (auto g = icms->Get_ICMS90(); cst(g)) {
        proprio(g);
        AliquotaICMSST = g->Get_PRedBC();
        BaseICMSST = g->Get_VBC();
        ValorICMSST = g->Get_VCred();
    }
}
