// The older screen's mapping by entry category: the category fixed at its
// first valid exit; an NF-e's items read through the 3.10 binding, their
// order numbers kept, their taxes without reductions, withheld ST or FCP
// and without default PIS/COFINS rates; a CT-e's freight one row per
// component; each automatic rule step under its own guard, so one failing
// tax leaves the others and the next rows to be mapped.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/LeituraImpostos.h"
#include "inbound/xmlimport/LeituraNFe.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v310/procNFe_v310.h"

using xmlimport_detail::Primeiro;
using xmlimport_detail::SemMenosUm;

// ---- the category exit --------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::edt_CategoriaEntradaExit(rtl::TObject*) {
    MostraDescricaoCategoria();
    const double categoria = double(edt_CategoriaEntrada->Value());
    if (categoria > 0) {
        // The first registered category maps the document and stays the
        // screen's; a later one only shows its description.
        if (old_Categoria == 0) {
            db::TQuery& c = *q_CategoriaEntrada;
            c.Close();
            c.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
            c.Open();
            if (c.IsEmpty())
                xmlimport_detail::RecusaCaixa(nNF + " - Categoria de entrada não cadastrada", ".:: Informação ::.",
                                              edt_CategoriaEntrada);
            SetSeqCategoriaEntrada(rtl::Variant(categoria));
            old_Categoria = categoria;
            buscaDeParaCategoria();
            AtualizaOrdensCompraMapeadas();
        } else if (!xmlimport_detail::CategoriaCadastrada(categoria)) {
            // The items stay mapped by the first category, but titles are
            // not proposed for a number that names no category.
            xmlimport_detail::RecusaCaixa(nNF + " - Categoria de entrada não cadastrada", ".:: Informação ::.",
                                          edt_CategoriaEntrada);
        }
        geraTitulosAutomaticos();
    }
    MostraPreenchimento();
    HabilitaDesabilitaColunasImpostoAuto();
}

// ---- the rule steps -------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::EmEnvoltorio(const char* Imposto, const std::function<void()>& Passo) {
    try {
        Passo();
    } catch (const xmlimport_detail::ERegraAusente& e) {
        // No rule: the warning alone; the row keeps what it had.
        vcl::MessageDlg(e.Message(), vcl::mtWarning, {vcl::mbOK});
    } catch (const std::exception& e) {
        // Any other error, a field's silent stop after its own box included.
        vcl::MessageDlg(std::string("Ocorreu um erro ao buscar as Regras de Impostos de ") + Imposto + ": \r" +
                            e.what(),
                        vcl::mtError, {vcl::mbOK});
        // As the exit button asks; a screen an automatic import drives
        // unseen is released by its caller instead.
        if (Visible()) Close();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::PoeRegraICMSReducao(const rtl::Variant& Reducao,
                                                                    const rtl::Variant& /*FormatoST*/) {
    if (TipoDocumento() == "NFe") RxMemoryData->FieldByName("ReducaoIcms").SetValue(Reducao);
}

// ---- a CT-e's freight -------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MapeiaFreteCTe() {
    auto vPrest = DocXMLCTe->Get_CTe()->Get_InfCte()->Get_VPrest();
    auto comps = vPrest->Get_Comp();
    if (comps->Count() == 0) {
        MapeiaLinhaFreteCTe(0, "FRETE", vPrest->Get_VTPrest());
        return;
    }
    // Each row's place among the components, for its share of the CT-e's
    // ICMS.
    std::vector<std::string> valores;
    for (int i = 0; i < comps->Count(); ++i) valores.push_back(comps->Get_Item(i)->Get_VComp());
    const std::vector<ParteFrete> partes = xmlimport_detail::PartesFrete(valores);
    for (int i = 0; i < comps->Count(); ++i) {
        // Each component from empty tax texts: none inherits the row before.
        for (std::string* t : {&CstICMS, &CstIPI, &CstCOFINS, &CstPIS, &ValorICMS, &ValorICMSST, &ValorIPI,
                               &ValorCOFINS, &ValorPIS, &AliquotaICMS, &AliquotaICMSST, &AliquotaIPI, &AliquotaCOFINS,
                               &AliquotaPIS, &BaseICMS, &BaseICMSST, &BaseIPI, &BaseCOFINS, &BasePIS})
            t->clear();
        auto comp = comps->Get_Item(i);
        MapeiaLinhaFreteCTe(i, comp->Get_XNome(), comp->Get_VComp(), partes[size_t(i)]);
    }
    if (RxMemoryData->State() == db::dsEdit || RxMemoryData->State() == db::dsInsert) RxMemoryData->Post();
}

// ---- an NF-e's items -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MapeiaItensNFe() {
    db::TDataSet& d = *RxMemoryData;
    auto F = [&d](const char* c) -> db::TField& { return d.FieldByName(c); };
    {
        foundation_detail::Consulta q;
        q.Linha("select INFORMAR_QTDE_AUX_MOV_ESTOQUE from korva_mat.categoria_nota_entrada "
                "where sequencial_categoria_entrada = :sequencial_categoria_entrada");
        q.ParamByName("sequencial_categoria_entrada").SetAsString(edt_CategoriaEntrada->Text());
        q.Open();
        calcula_qtd = q.IsEmpty() ? 0 : q.FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsFloat();
    }
    const double categoria = FSeqCategoriaEntrada.AsFloat();
    // The reductions and FCP of the reader, which this screen does not keep.
    std::string reducao, reducaoST, baseFCP, aliqFCP, valorFCP, baseFCPRet, aliqFCPRet, valorFCPRet;
    auto dets = DocXML310->Get_NFe()->Get_InfNFe()->Get_Det();
    for (int i = 0; i < dets->Count(); ++i) {
        auto det = dets->Get_Item(i);
        auto prod = det->Get_Prod();
        auto imposto = det->Get_Imposto();
        NovoItemNFe(xmlimport_detail::ProdutoDoItem(det));
        // The order the item names, one row per item.
        if (const std::string xPed = prod->Get_XPed(); !xPed.empty()) {
            RxMemoryOrdemCompra->Append();
            RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(rtl::Copy(xPed, 1, 15));
            RxMemoryOrdemCompra->Post();
        }
        const std::string cfop = prod->Get_CFOP();
        F("CfopDe").SetAsString(cfop);

        // The supplier's product, of any supplier record of the tax number.
        LeProdutoFornecedor(prod->Get_CProd());

        // CFOP and ICMS.
        xmlimport_detail::LeICMSNFe(imposto ? imposto->Get_ICMS() : nullptr, CstICMS, AliquotaICMS, BaseICMS,
                                    ValorICMS, reducao, AliquotaICMSST, BaseICMSST, ValorICMSST, reducaoST, baseFCP,
                                    aliqFCP, valorFCP, baseFCPRet, aliqFCPRet, valorFCPRet);
        AbreTraducoesCFOPeICMS(cfop);
        if (vImpostoEntradaAutomatico) {
            EmEnvoltorio("ICMS", [this] { PassoRegraICMS(); });
        } else {
            F("CfopPara").SetAsString(Primeiro(*Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"));
            F("IcmsPara").SetAsString(Primeiro(*Q_STIcmsPara, "CODIGO_ST_PARA"));
        }

        // IPI: the category's translation, empty without one.
        xmlimport_detail::LeIPI(imposto ? imposto->Get_IPI() : nullptr, CstIPI, AliquotaIPI, BaseIPI, ValorIPI);
        F("IpiDe").SetAsString(SemMenosUm(CstIPI));
        AbreTraducaoIPI();
        if (vImpostoEntradaAutomatico)
            PassoRegraIPIDoItem();
        else
            F("IpiPara").SetAsString(Primeiro(*Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));

        // PIS and COFINS: the row shows the PIS situation, the translation is
        // keyed on the COFINS one.
        xmlimport_detail::LeCOFINS(imposto ? imposto->Get_COFINS() : nullptr, CstCOFINS, AliquotaCOFINS, BaseCOFINS,
                                   ValorCOFINS);
        F("CofinsDe").SetAsString(SemMenosUm(CstCOFINS));
        xmlimport_detail::LePIS(imposto ? imposto->Get_PIS() : nullptr, CstPIS, AliquotaPIS, BasePIS, ValorPIS);
        F("CofinsDe").SetAsString(SemMenosUm(CstPIS));
        if (vImpostoEntradaAutomatico) {
            EmEnvoltorio("PISCOFINS", [this] { PassoRegraPisCofins(); });
            btnVisualizaRegrasImpostos->SetVisible(true);
        } else {
            PoeValor("AliquotaCofins", AliquotaCOFINS);
            PoeValor("BaseCalculoCofins", BaseCOFINS);
            PoeValor("ValorCofins", ValorCOFINS);
            PoeValor("AliquotaPis", AliquotaPIS);
            PoeValor("BaseCalculoPIS", BasePIS);
            PoeValor("ValorPIS", ValorPIS);
            db::TQuery& pc = *Q_PISCofinsPara;
            pc.Close();
            pc.ParamByName("CODIGO_ST_PIS_COFINS_DE").SetAsString(CstCOFINS);
            pc.ParamByName("CODIGO_CATEGORIA_ENTRADA").SetAsFloat(categoria);
            pc.Open();
            F("CofinsPara").SetAsString(Primeiro(pc, "CODIGO_ST_PIS_COFINS_PARA"));
            // The document's rates, bases and values as they stand; the IPI
            // raises neither the net value nor a base.
            PoeValor("AliquotaIcms", AliquotaICMS);
            PoeValor("AliquotaIcmsST", AliquotaICMSST);
            PoeValor("AliquotaIPI", AliquotaIPI);
            PoeValor("BaseCalculoIcms", BaseICMS);
            PoeValor("BaseCalculoIcmsST", BaseICMSST);
            PoeValor("BaseCalculoIPI", BaseIPI);
            PoeValor("ValorIcms", ValorICMS);
            PoeValor("ValorIcmsST", ValorICMSST);
            PoeValor("ValorIPI", ValorIPI);
            btnVisualizaRegrasImpostos->SetVisible(false);
        }
        d.Post();
    }
}
