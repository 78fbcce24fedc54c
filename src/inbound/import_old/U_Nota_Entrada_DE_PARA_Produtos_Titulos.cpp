// The purchase orders an NF-e delivers (the memo, key list 0 and the tab
// of their items) and the payable titles the screen proposes: an NF-e's
// duplicates, a CT-e's invoice or its carrier's instalment rules.
#include <cstdint>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v104/procCTe_v104.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"

using oraemu::Decimal;
using xmlimport_detail::EmEdicao;
using xmlimport_detail::Editando;
using xmlimport_detail::PrimeiroFilho;
using xmlimport_detail::ProximoElemento;
using xmlimport_detail::TextoFilho;
using xmlimport_detail::ValorXML;

// ---- purchase orders ---------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::B_OrdemCompraClick(rtl::TObject*) {
    const rtl::Variant escolha = xmlimport_detail::PesquisaOrdemCompra(CNPJEmitente, edt_Data->Date(), Empresa());
    if (escolha.IsNullOrEmpty()) return;
    Memo_OrdemCompra->Lines.Add(escolha.AsString());
    CarregaDadosMaterial();
    AtualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_LimpaOCClick(rtl::TObject*) {
    Memo_OrdemCompra->Lines.Clear();
    AtualizaItensCompra();
}

void TF_Nota_Entrada_DE_PARA_Produtos::AtualizaItensCompra() {
    U_KORVA::LimpaClausulaIn(0);
    const rtl::TStringList& linhas = Memo_OrdemCompra->Lines;
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string ordem = rtl::Trim(linhas[i]);
        if (!ordem.empty()) U_KORVA::InsereClausulaIn(0, rtl::Variant(ordem));
    }
    qryItensCompra->Close();
    qryItensCompra->Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos::qryItensCompraAfterOpen(db::TDataSet& DataSet) {
    for (auto [campo, formato] : {std::pair{"QUANTIDADE", ",0.00"},
                                  {"VALOR_UNITARIO", "###,###,##0.00"},
                                  {"VALOR_TOTAL", "###,###,##0.00"}})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) f->DisplayFormat = formato;
}

// ---- the titles ---------------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::InsereTitulo(const rtl::Variant& Valor, const std::string& NumeroDuplicata,
                                                    const rtl::Variant& Vencimento, const std::string& RazaoSocial,
                                                    int Sequencial, int Aprovado) {
    db::TDataSet& t = *RxMTitulos;
    t.Append();
    t.FieldByName("Valor").SetValue(Valor);
    t.FieldByName("NumeroDuplicata").SetAsString(rtl::Copy(NumeroDuplicata, 1, 7));
    t.FieldByName("DataVencimento").SetValue(Vencimento);
    // The supplier's own name comes after its code, so it wins.
    t.FieldByName("Fornecedor").SetAsFloat(codFornec);
    t.FieldByName("RazaoSocial").SetAsString(RazaoSocial);
    t.FieldByName("Sequencial").SetAsInteger(Sequencial);
    t.FieldByName("Aprovado").SetAsInteger(Aprovado);
    t.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::PermiteEditarTitulos(bool Permite) {
    sbInserirTitulo->SetEnabled(Permite);
    sbExcluirTitulo->SetEnabled(Permite);
    cxGrid2DBTableView1->OptionsData.Inserting = Permite;
    cxGrid2DBTableView1->OptionsData.Editing = Permite;
    cxGrid2DBTableView1->OptionsData.Deleting = Permite;
}

void TF_Nota_Entrada_DE_PARA_Produtos::AbreRegrasTransportadora(const rtl::Variant& Categoria) {
    db::TQuery* q = Q_VerificaTransportadora;
    q->Close();
    q->ParamByName("codigo_fornecedor").SetAsFloat(codFornec);
    q->ParamByName("sequencial_categoria_entrada").SetAsFloat(Categoria.IsNullOrEmpty() ? 0.0 : Categoria.AsFloat());
    q->Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos::TitulosFatura(const std::string& RazaoSocial, int& Sequencial) {
    // Only "fat" siblings: a "dup" after the invoice is no title of the CT-e.
    const xmldom::IXMLNodePtr cobr = DocXMLCTe->Get_CTe()->Get_InfCte()->Get_InfCTeNorm()->Get_Cobr();
    for (auto fat = PrimeiroFilho(cobr, "fat"); fat; fat = ProximoElemento(fat)) {
        if (fat->LocalName() != "fat") continue;
        InsereTitulo(rtl::Variant(ValorXML(TextoFilho(fat, "vOrig")).ToDouble()), NumeroNota,
                     rtl::Variant(xmlimport_detail::Data(DataEmissao)), RazaoSocial, Sequencial++, 0);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::PropoeTitulos() {
    RxMTitulos->Close();
    RxMTitulos->Open();
    if (!EhCTe()) {
        // The NF-e's duplicates, in document order; one without its due date
        // leaves it for the clerk.
        const xmldom::IXMLNodePtr cobr = DocXML->Get_NFe()->Get_InfNFe()->Get_Cobr();
        for (auto dup = PrimeiroFilho(cobr, "dup"); dup; dup = ProximoElemento(dup))
            InsereTitulo(rtl::Variant(ValorXML(TextoFilho(dup, "vDup")).ToDouble()), TextoFilho(dup, "nDup"),
                         xmlimport_detail::VencimentoXML(TextoFilho(dup, "dVenc")), NomeFornecedor, contadorTitulo_++,
                         0);
        return;
    }
    // 1: the category is not known yet, so normally no rule applies.
    AbreRegrasTransportadora(FSeqCategoriaEntrada);
    sbInserirTitulo->SetEnabled(true);
    sbExcluirTitulo->SetEnabled(true);
    db::TQuery& q = *Q_VerificaTransportadora;
    // 2
    if (q.IsEmpty() || q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 1) {
        TitulosFatura(NomeFornecedor, contadorTitulo_);
        return;
    }
    // 3: the last instalment takes the remainder; the criterion only decides
    // whether the first of several is approved.
    sbInserirTitulo->SetEnabled(false);
    sbExcluirTitulo->SetEnabled(false);
    const rtl::TDateTime emissao = xmlimport_detail::Data(DataEmissao);
    for (const auto& p : xmlimport_detail::ParcelasTransportadora(q, ValorXML(ValorTotal))) {
        const int aprovado = p.Criterio == "S" && p.Numero == 1 && p.Ultima > 1 ? 1 : 0;
        InsereTitulo(rtl::Variant(p.Valor.ToDouble()), NumeroNota, rtl::Variant(emissao + double(p.Dias)),
                     NomeFornecedor, contadorTitulo_++, aprovado);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::geraTitulosAutomaticos() {
    if (!EhCTe()) return;
    // 1 and 2
    AbreRegrasTransportadora(rtl::Variant(double(edt_CategoriaEntrada->Value())));
    PermiteEditarTitulos(true);
    RxMTitulos->Close();
    RxMTitulos->Open();
    db::TQuery& q = *Q_VerificaTransportadora;
    const std::string razao = q.IsEmpty() ? std::string() : q.FieldByName("RAZAO_SOCIAL").AsString();
    int sequencial = 0;
    // 3
    if (q.IsEmpty() || q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 1) {
        TitulosFatura(razao, sequencial);
        return;
    }
    // 4: the last instalment always takes the remainder; the first of
    // several is always approved.
    PermiteEditarTitulos(false);
    const rtl::TDateTime emissao = xmlimport_detail::Data(DataEmissao);
    for (const auto& p : xmlimport_detail::ParcelasTransportadora(q, ValorXML(ValorTotal)))
        InsereTitulo(rtl::Variant(p.Valor.ToDouble()), NumeroNota, rtl::Variant(emissao + double(p.Dias)), razao,
                     sequencial++, p.Numero == 1 && p.Ultima > 1 ? 1 : 0);
}

// ---- manual titles (CT-e) --------------------------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos::sbInserirTituloClick(rtl::TObject*) {
    if (!EhCTe()) return;
    db::TDataSet& t = *RxMTitulos;
    t.Append();
    t.FieldByName("Valor").SetAsFloat(0);
    t.FieldByName("NumeroDuplicata").SetAsString("0");
    t.FieldByName("DataVencimento").SetAsDateTime(xmlimport_detail::Data(DataEmissao));
    t.FieldByName("Fornecedor").SetAsFloat(codFornec);
    t.FieldByName("RazaoSocial").SetAsString(L_Remetente->Caption());
    t.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos::sbExcluirTituloClick(rtl::TObject*) {
    if (!EhCTe()) return;
    if (RxMTitulos->RecordCount() > 0) RxMTitulos->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos::Adiciona1Click(rtl::TObject*) { sbInserirTitulo->Click(); }
void TF_Nota_Entrada_DE_PARA_Produtos::Exclui1Click(rtl::TObject*) { sbExcluirTitulo->Click(); }

void TF_Nota_Entrada_DE_PARA_Produtos::cxGrid2DBTableView1FornedeorPropertiesButtonClick(rtl::TObject* Sender, int) {
    if (!Sender) return;
    const std::string fornecedor = AbrePesquisaDePara(6);
    if (fornecedor.empty()) return;
    EmEdicao(*RxMTitulos);
    RxMTitulos->FieldByName("Fornecedor").SetAsString(fornecedor);
}

void TF_Nota_Entrada_DE_PARA_Produtos::RxMTitulosfornecedorChange(db::TField&) {
    db::TDataSet& t = *RxMTitulos;
    const db::TField& fornecedor = t.FieldByName("Fornecedor");
    if (fornecedor.IsNull()) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(fornecedor.AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        vcl::Application->MessageBox("Fornecedor não existe!", "Títulos", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    EmEdicao(t);
    t.FieldByName("RazaoSocial").SetAsString(q.FieldByName("RAZAO_SOCIAL").AsString());
}
