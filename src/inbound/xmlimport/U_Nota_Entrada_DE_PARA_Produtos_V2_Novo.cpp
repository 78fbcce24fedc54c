// The older mapping screen's form and its load: the newer screen's layout
// without the groups of the features it lacks, the purchase orders as a
// memo, an NF-e read through the 3.10 binding; its titles and a CT-e's
// related documents as this screen has always read them.
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include <optional>
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/LeituraNFe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"
#include "xmlbinding/nfe_v310/procNFe_v310.h"
#include "xmldom/XMLComponent.h"

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;

using vcl::Make;
using xmlimport_detail::PrimeiroFilho;
using xmlimport_detail::ProximoElemento;
using xmlimport_detail::TextoFilho;

TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(rtl::TComponent* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(AOwner) {
    SetName("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo");
    ClearOnFree(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
    SetCaption("Importação de XML CTe 2.00 e NFe 3.10");
    AjustaLayout();
    ReduzTabelas();
    LigaEventosDistribuicaoV2();
    LigaEventosV2();
    // The XML is written inside the posting's transaction.
    xmlimport_detail::PoeSQL(*Q_GravaXML, {"declare", "  v_arquivo clob;", "begin", "  v_arquivo := :ARQUIVO_XML;",
                                           "  update korva_mat.nota_entrada", "     set arquivo_xml = v_arquivo",
                                           "   where sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA;", "end;"});
    // The supplier's product of any record of the tax number; the PIS/COFINS
    // translation alone, without default rates.
    xmlimport_detail::PoeSQL(*Q_MaterialFornecedor,
                             {"SELECT MF.CODIGO_MATERIAL, M.NOME DESCRICAO, M.ID_CLASSIFICACAO_FISCAL",
                              "  FROM KORVA_MAT.MATERIAL_FORNECEDOR MF, KORVA_MAT.MATERIAL M",
                              " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                              "   AND CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
                              "   AND CODIGO_FORNECEDOR IN (SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE "
                              "CGC = :CGC)"});
    xmlimport_detail::PoeSQL(*Q_PISCofinsPara,
                             {"SELECT PIS.CODIGO_ST_PIS_COFINS_PARA FROM KORVA_MAT.DEPARA_ST_PIS_COFINS PIS",
                              " WHERE PIS.CODIGO_ST_PIS_COFINS_DE = :CODIGO_ST_PIS_COFINS_DE",
                              "   AND PIS.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA_ENTRADA"});
    // The category's name and the three switches this screen reads.
    xmlimport_detail::PoeSQL(*q_CategoriaEntrada,
                             {"SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\", "
                              "RELACIONAR_DOCUMENTOS, DEVOLUCAO, NOTA_COMPLEMENTO",
                              "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                              " WHERE sequencial_categoria_entrada = :sequencial_categoria_entrada"});
    // The order list never rewrites the memo.
    RxMemoryOrdemCompra->AfterPost = nullptr;
    RxMemoryOrdemCompra->AfterDelete = nullptr;
    // Not the newer screen's creation: this one leaves the automatic-import
    // flag to its caller.
    OnCreate = [this](rtl::TObject* Sender) {
        TF_DetailGrid5::FormCreate(Sender);
        Confere = false;
        ExisteRegraCTE = false;
        ExisteRegraNFE = false;
        regrasImposto_ = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
            nullptr, F_Nota_Entrada_Detalhe_Item_RegrasImposto);
    };
}

std::string& TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TipoDocumento() {
    return U_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TipoDocumentoXML;
}
bool& TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ParametroCteGravadoTela() {
    return U_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ParametroCteGravado;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ReduzTabelas() {
    // The items and their grouped copy without remittance notes, boxes, the
    // percentage reduction, withheld ST and FCP; the grouping mark is a
    // truth value.
    for (db::TRxMemoryData* t : {RxMemoryData, RxMemoryDataAux}) {
        t->Close();
        for (const char* c : {"NotaRemessa", "SequencialNotaSaida", "QtdeCxPc", "PctReducaoAliq",
                              "FORMATO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
                              "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST",
                              "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
                              "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"})
            t->RemoveField(c);
    }
    RxMemoryDataPercentualAliquota = nullptr;
    RxMemoryData->RemoveField("AgruparMaterial");
    xmlimport_detail::Campos(*RxMemoryData, {{"AgruparMaterial", db::ftBoolean}});
    if (auto* marca = cxGrid1DBBandedTableView1AgruparMaterial->PropertiesAs<vcl::TcxCheckBoxProperties>()) {
        marca->ValueChecked = rtl::Variant(true);
        marca->ValueUnchecked = rtl::Variant(false);
    }
    RxMemoryData->CreateDataSet();
    RxMemoryDataAux->CreateDataSet();
    // No occurrence reports and no cattle orders on this screen: their lists
    // go, and their hidden groups' buttons do nothing.
    DS_RxMemoryBO->SetDataSet(nullptr);
    DS_RxMemoryOcAnimais->SetDataSet(nullptr);
    RxMemoryBO->Free();
    RxMemoryBO = nullptr;
    RxMemoryOcAnimais->Free();
    RxMemoryOcAnimais = nullptr;
    for (vcl::TSpeedButton* b : {btnAdicionaBO, btnExcluiBO, btnAdicionaOcAnimais, btnExcluiOcAnimais}) b->OnClick = nullptr;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AjustaLayout() {
    using namespace vcl;
    // The groups of the newer screen's features stay hidden for good.
    for (TControl* g : {static_cast<TControl*>(gbContratoDespesas), static_cast<TControl*>(gbOrdemCompra),
                        static_cast<TControl*>(gbBoletimOcorrencia), static_cast<TControl*>(gbOrdemCompraAnimais),
                        static_cast<TControl*>(pnlDocRefNaoEncontrado),
                        static_cast<TControl*>(pnlDocRefNaoEncontradoSaida),
                        static_cast<TControl*>(btn_ExportaExcelNotaEntrada)})
        g->SetVisible(false);
    // In their place the order memo and its two buttons.
    Label2 = Make<TLabel>(this, pnTopoDireito, "Label2").Caption("Ordem Compra").Pos(8, 8);
    Memo_OrdemCompra->SetParent(pnTopoDireito);
    Memo_OrdemCompra->SetBounds(8, 24, 300, 110);
    Memo_OrdemCompra->ScrollBars = ssVertical;
    Memo_OrdemCompra->SetEnabled(false);
    Memo_OrdemCompra->SetVisible(true);
    B_OrdemCompra = Make<TSpeedButton>(this, pnTopoDireito, "B_OrdemCompra").Caption("...").Bounds(312, 24, 24, 24);
    B_LimpaOC = Make<TSpeedButton>(this, pnTopoDireito, "B_LimpaOC")
                    .Caption("X").Hint("Limpar").ShowHint(true).Bounds(312, 52, 24, 24);
    B_OrdemCompra->OnClick = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_OrdemCompraClick);
    B_LimpaOC->OnClick = rtl::Bind(this, &TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_LimpaOCClick);

    // The items grid without remittance notes, box quantities, the
    // reduction, withheld ST and FCP.
    TcxGridDBBandedTableView* v = cxGrid1DBBandedTableView1;
    for (TcxGridDBBandedColumn* c : {cxGrid1DBBandedTableView1NotaRemessa, cxGrid1DBBandedTableView1QtdeXCPC,
                                     cxGrid1DBBandedTableView1ReducaoIcms})
        c->Visible = false;
    for (int i = 0; i < v->ColumnCount(); ++i) {
        TcxGridDBBandedColumn* c = v->Columns(i);
        if (c->Position.BandIndex == 4 || c->Position.BandIndex == 7) c->Visible = false;
    }
    v->Bands[4]->Visible = false;
    v->Bands[7]->Visible = false;
    // Direct application shown as its value.
    cxGrid1DBBandedTableView1AplicacaoDireta->Caption = "Ap.D";
    cxGrid1DBBandedTableView1AplicacaoDireta->SetPropertiesClass<TcxTextEditProperties>().ReadOnly = true;
    // Related documents without their kind, titles without a remark.
    if (TcxGridColumn* c = cxGridDBTableView1->GetColumnByFieldName("tipo_doc")) c->Visible = false;
    cxGrid2DBTableView1AdiantamentoDescricao->Visible = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMemoryDataNewRecord(db::TDataSet& DataSet) {
    for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
        DataSet.FieldByName(c).SetAsFloat(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMemoryDataAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",00.00";
}

// ---- binding the document ------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ExecutaWS(const std::string& sEspecie) {
    if (sEspecie != "NFE") {
        // A CT-e reads as on the newer screen: the 2.00 binding serves both.
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(sEspecie);
        return;
    }
    LigaXML([&](const xmldom::IXMLDocumentPtr& doc) {
        auto proc = procNFe_v310::GetnfeProc(doc);
        auto inf = proc->Get_NFe()->Get_InfNFe();
        DefinePartes(inf->Get_Dest()->Get_CNPJ(), inf->Get_Dest()->Get_CPF(), inf->Get_Emit()->Get_CNPJ(),
                     inf->Get_Emit()->Get_CPF());
        DocXML310 = proc;
    });
}

std::optional<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ModalidadeFreteNFe() const {
    if (!DocXML310) return std::nullopt;
    return DocXML310->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete();
}

// ---- the load ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaDadosNotaFiscal() {
    // 1. The issue date stays as the caller left it.
    contadorTitulo_ = 1;
    edt_CategoriaEntrada->SetText("");
    // 2
    TipoDocumento() = nEspecie == "NFE" ? "NFe" : "CTe";
    const bool cte = TipoDocumento() == "CTe";
    cxGrid1->Height = cte ? 135 : 262;
    pnlItens->Height = cxGrid1->Height;
    pTituloPagar->SetVisible(cte);
    // 3
    AbreTabelasCarga();
    // 4. The header; the order controls serve an NF-e, the referenced
    // documents a CT-e.
    if (cte) {
        LeCabecalho();
        // This screen keeps no FCP and no start and end states: a CT-e's
        // header leaves the FCP columns empty.
        Valor_FCP_ST.clear();
        Valor_FCP_ST_RET.clear();
        UFIni.clear();
        UFFim.clear();
    } else {
        xmlimport_detail::LeCabecalhoNFe(*this, DocXML310->Get_NFe()->Get_InfNFe());
    }
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(Label2), static_cast<vcl::TControl*>(Memo_OrdemCompra),
                             static_cast<vcl::TControl*>(B_OrdemCompra), static_cast<vcl::TControl*>(btnPreview),
                             static_cast<vcl::TControl*>(B_LimpaOC)})
        c->SetVisible(!cte);
    gbDocumentosReferenciados->SetVisible(cte);
    // 5
    if (!LeFornecedor()) {
        vcl::Application->MessageBox("Entidade não cadastrada", "Importação XML", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // 6
    MostraEmissao();
    // 8
    L_Documento->SetCaption(NumeroNota);
    L_Valor->SetCaption(ValorTotal);
    // 9. Transport: the last volume's weights and kind.
    if (cte) {
        LeTransporte();
    } else {
        xmlimport_detail::LeTransporteNFe(*this, DocXML310->Get_NFe()->Get_InfNFe()->Get_Transp());
    }
    // 10 and 11
    CarregaTitulosV2();
    if (cte) CarregaDocumentosRelacionadosV2();
    // 12
    TerminaCarga();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaTitulosV2() {
    // No advances on this screen: the titles are the document's own.
    RxMTitulos->CreateDataSet();
    RxMemoryDocRelacionados->CreateDataSet();
    if (TipoDocumento() != "NFe") {
        CarregaTitulosCTe(0);
        return;
    }
    // The first duplicate and every element after it.
    xmldom::IXMLNodePtr cobr = DocXML310->Get_NFe()->Get_InfNFe()->Get_Cobr();
    for (auto dup = PrimeiroFilho(cobr, "dup"); dup; dup = ProximoElemento(dup)) {
        const std::string vDup = TextoFilho(dup, "vDup");
        const rtl::Variant valor =
            vDup.empty() ? rtl::Variant() : rtl::Variant(xmlimport_detail::ValorXML(vDup).ToDouble());
        InsereTitulo(valor, TextoFilho(dup, "nDup"), xmlimport_detail::VencimentoXML(TextoFilho(dup, "dVenc")));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TitulosFaturaCTe(double /*Adiantamentos*/) {
    // The invoice, by its own original value; one without it has no value.
    // Its instalments are no titles of the CT-e.
    const rtl::Variant emissao(xmlimport_detail::Data(DataEmissao));
    xmlimport_detail::ParaCadaFaturaCTe(DocXMLCTe->Get_CTe()->Get_InfCte()->Get_InfCTeNorm()->Get_Cobr(),
                                        [&](const rtl::Variant& valor) { InsereTitulo(valor, NumeroNota, emissao); });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::CarregaDocumentosRelacionadosV2() {
    db::TRxMemoryData* t = RxMemoryDocRelacionados;
    t->CreateDataSet();
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    xmldom::IXMLNodePtr infDoc = inf->Get_InfCTeNorm()->Get_InfDoc();
    // Printed notes, as the CT-e describes them. Each kind's run of
    // siblings, so that a document listing both kinds gives each row once.
    for (auto n = PrimeiroFilho(infDoc, "infNF"); n && n->LocalName() == "infNF"; n = ProximoElemento(n)) {
        const std::string dEmi = TextoFilho(n, "dEmi");
        const std::string mod = TextoFilho(n, "mod");
        t->Append();
        t->FieldByName("chaveacesso").SetAsString("");
        t->FieldByName("DataEmissao").SetAsString(rtl::Copy(dEmi, 9, 2) + "/" + rtl::Copy(dEmi, 6, 2) + "/" +
                                                  rtl::Copy(dEmi, 1, 4));
        t->FieldByName("serie").SetAsString(TextoFilho(n, "serie"));
        if (const std::string nDoc = TextoFilho(n, "nDoc"); !nDoc.empty()) t->FieldByName("Nota").SetAsString(nDoc);
        t->FieldByName("Mod").SetAsString(mod);
        t->FieldByName("Valor").SetAsString(TextoFilho(n, "vNF"));
        if (mod == "01" || mod == "1")
            t->FieldByName("especie").SetAsString("NF");
        else if (mod == "04" || mod == "4")
            t->FieldByName("especie").SetAsString("NFP");
        t->Post();
    }
    // Electronic notes: the company's own fiscal document of that key, when
    // it issued one.
    db::TQuery& q = *Q_BuscaNfe;
    for (auto n = PrimeiroFilho(infDoc, "infNFe"); n && n->LocalName() == "infNFe"; n = ProximoElemento(n)) {
        const std::string chave = TextoFilho(n, "chave");
        xmlimport_detail::PoeSQL(
            q, {"SELECT ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
                "DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :chave_acesso AND CODIGO_EMPRESA = "
                ":codigo_empresa"});
        q.ParamByName("chave_acesso").SetAsString(chave);
        q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        q.Open();
        t->Append();
        t->FieldByName("chaveacesso").SetAsString(chave);
        if (!q.IsEmpty()) {
            t->FieldByName("DataEmissao").SetValue(q.FieldByName("DATA_EMISSAO").Value());
            t->FieldByName("serie").SetValue(q.FieldByName("SERIE").Value());
            t->FieldByName("Nota").SetValue(q.FieldByName("NUMERO_DOCUMENTO").Value());
        }
        t->FieldByName("especie").SetAsString("NFe");
        t->FieldByName("Mod").SetAsString("NFe");
        t->Post();
    }
}
