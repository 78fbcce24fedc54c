// The payable titles of the mapping screen: a CT-e's titles from its
// invoice or from its carrier's instalment rule, the titles typed by hand,
// the advances shown read-only and each title's supplier.
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/cte_v200/procCTe_v200.h"


double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomaTitulosAdiantamento() {
    // Summed exactly: the advances are taken off amounts to the cent.
    oraemu::Decimal soma = oraemu::Decimal::Of(int64_t(0));
    RxMTitulos->DisableControls();
    try {
        for (RxMTitulos->First(); !RxMTitulos->Eof(); RxMTitulos->Next())
            if (RxMTitulos->FieldByName("Adiantamento").AsInteger() == 1)
                soma = soma + oraemu::Decimal::Of(RxMTitulos->FieldByName("Valor").AsFloat());
    } catch (...) {
        RxMTitulos->EnableControls();
        throw;
    }
    RxMTitulos->EnableControls();
    return soma.ToDouble();
}

// ---- the titles of a CT-e -----------------------------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosTitulos() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    sbInserirTitulo->OnClick = rtl::Bind(this, &T::sbInserirTituloClick);
    sbExcluirTitulo->OnClick = rtl::Bind(this, &T::sbExcluirTituloClick);
    Adiciona1->OnClick = rtl::Bind(this, &T::Adiciona1Click);
    Exclui1->OnClick = rtl::Bind(this, &T::Exclui1Click);
    cxGrid2DBTableView1Fornedeor->PropertiesAs<vcl::TcxButtonEditProperties>()->OnButtonClick =
        rtl::Bind(this, &T::cxGrid2DBTableView1FornedeorPropertiesButtonClick);
    // F3 on the supplier column: its lookup, as the button.
    cxGrid2DBTableView1->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
        xmlimport_detail::F3NaColuna(Key, cxGrid2DBTableView1->FocusedColumn());
    };
    cxGrid2DBTableView1->OnInitEdit = rtl::Bind(this, &T::cxGrid2DBTableView1InitEdit);
    cxGrid2DBTableView1->OnCustomDrawCell = rtl::Bind(this, &T::cxGrid2DBTableView1CustomDrawCell);
    RxMTitulos->OnNewRecord = rtl::Bind(this, &T::RxMTitulosNewRecord);
    RxMTitulos->OnCalcFields = rtl::Bind(this, &T::RxMTitulosCalcFields);
    RxMTitulos->BeforeInsert = rtl::Bind(this, &T::RxMTitulosBeforeInsert);
    RxMTitulos->BeforeEdit = rtl::Bind(this, &T::RxMTitulosBeforeEdit);
    RxMTitulos->BeforeDelete = rtl::Bind(this, &T::RxMTitulosBeforeDelete);
    RxMTitulosfornecedor->OnChange = rtl::Bind(this, &T::RxMTitulosfornecedorChange);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PermiteEditarTitulos(bool Permite) {
    sbInserirTitulo->SetEnabled(Permite);
    sbExcluirTitulo->SetEnabled(Permite);
    vcl::TcxGridTableOptionsData& o = cxGrid2DBTableView1->OptionsData;
    o.Inserting = Permite;
    o.Editing = Permite;
    o.Deleting = Permite;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos() {
    using xmlimport_detail::ValorXML;
    if (TipoDocumento() != "CTe") return;
    // 1
    db::TQuery& q = *Q_VerificaTransportadora;
    q.Close();
    q.ParamByName("codigo_fornecedor").SetAsFloat(codFornec);
    q.ParamByName("sequencial_categoria_entrada").SetAsFloat(double(edt_CategoriaEntrada->Value()));
    q.Open();
    // 2. Advances and typed titles go too: the category decides anew.
    PermiteEditarTitulos(true);
    db::TDataSet& t = *RxMTitulos;
    t.Close();
    t.Open();
    // 3
    int contador = 0;
    auto insere = [&](const rtl::Variant& valor, rtl::TDateTime vencimento, int aprovado) {
        t.Append();
        if (!valor.IsNullOrEmpty()) t.FieldByName("Valor").SetValue(valor);
        t.FieldByName("NumeroDuplicata").SetAsString(NumeroNota);
        t.FieldByName("DataVencimento").SetAsDateTime(vencimento);
        t.FieldByName("Fornecedor").SetAsFloat(codFornec);
        t.FieldByName("RazaoSocial").SetAsString(q.IsEmpty() ? std::string() : q.FieldByName("RAZAO_SOCIAL").AsString());
        t.FieldByName("Sequencial").SetAsInteger(contador);
        t.FieldByName("Aprovado").SetAsInteger(aprovado);
        t.Post();
    };
    const rtl::TDateTime emissao = xmlimport_detail::Data(DataEmissao);
    if (q.IsEmpty() || q.FieldByName("GERA_TITULO_FRETE_AUTO").AsInteger() != 1) {
        // 4. The CT-e's invoice, without its instalments.
        xmlimport_detail::ParaCadaFaturaCTe(DocXMLCTe->Get_CTe()->Get_InfCte()->Get_InfCTeNorm()->Get_Cobr(),
                                            [&](const rtl::Variant& valor) {
                                                insere(valor, emissao, 0);
                                                ++contador;
                                            });
        return;
    }
    // 5. The carrier's instalment rule; the last instalment takes the
    // remainder of the rounded ones.
    PermiteEditarTitulos(false);
    for (const auto& p : xmlimport_detail::ParcelasTransportadora(q, ValorXML(ValorTotal))) {
        insere(rtl::Variant(p.Valor.ToDouble()), emissao + double(p.Dias), p.Numero == 1 && p.Ultima > 1 ? 1 : 0);
        ++contador;
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(rtl::TObject*) {
    if (TipoDocumento() != "CTe") return;
    db::TDataSet& t = *RxMTitulos;
    t.Append();
    t.FieldByName("Valor").SetAsFloat(0);
    t.FieldByName("NumeroDuplicata").SetAsString("0");
    t.FieldByName("DataVencimento").SetAsDateTime(xmlimport_detail::Data(DataEmissao));
    t.FieldByName("Fornecedor").SetAsFloat(codFornec);
    t.FieldByName("RazaoSocial").SetAsString(L_Remetente->Caption());
    t.Post();
    if (!FocaTituloInserido()) return;
    if (cxGrid2->CanFocus()) cxGrid2->SetFocus();
    cxGrid2DBTableView1->SetFocusedColumn(cxGrid2DBTableView1Fornedeor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(rtl::TObject*) {
    if (TipoDocumento() != "CTe" || RxMTitulos->IsEmpty()) return;
    RxMTitulos->Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Adiciona1Click(rtl::TObject*) { sbInserirTituloClick(sbInserirTitulo); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Exclui1Click(rtl::TObject*) { sbExcluirTituloClick(sbExcluirTitulo); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1FornedeorPropertiesButtonClick(rtl::TObject* Sender,
                                                                                              int) {
    if (!Sender) return;
    std::string codigo;
    PesquisaGrade(6, codigo);
    if (codigo.empty()) return;
    if (RxMTitulos->State() != db::dsEdit && RxMTitulos->State() != db::dsInsert) RxMTitulos->Edit();
    RxMTitulosfornecedor->SetAsString(codigo);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosfornecedorChange(db::TField& Sender) {
    // The load's own titles carry the issuer as it found it (an issuer may
    // be an entity that is no supplier); the check guards what comes later.
    if (!Confere || Sender.Text().empty()) return;
    foundation_detail::Consulta q;
    q.Linha("SELECT RAZAO_SOCIAL   FROM KORVA_MAT.FORNECEDOR  WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    q.ParamByName("CODIGO_FORNECEDOR").SetAsString(Sender.AsString());
    q.Open();
    if (q.IsEmpty()) RecusaCampo("Fornecedor não existe!", "Títulos");
    db::TDataSet& t = *RxMTitulos;
    if (t.State() != db::dsEdit && t.State() != db::dsInsert) t.Edit();
    t.FieldByName("RazaoSocial").SetAsString(q.FieldByName("RAZAO_SOCIAL").AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1InitEdit(vcl::TcxCustomGridTableView*,
                                                                          vcl::TcxGridColumn*,
                                                                          vcl::TcxCustomEdit* AEdit) {
    // An advance is the supplier's title already: it is shown, not edited.
    if (RxMTitulos->FieldByName("Adiantamento").AsInteger() != 1) return;
    if (AEdit) AEdit->SetEnabled(false);
    rtl::Abort();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1CustomDrawCell(
    vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas, vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    ACanvas->Font.Color = vcl::clWindowText;
    if (AViewInfo->Selected) {
        ACanvas->Font.Color = vcl::clBlack;
        ACanvas->Brush.Color = vcl::clWindow;
    }
    const int coluna = cxGrid2DBTableView1Adiantamento->Index();
    if (AViewInfo->GridRecord && rtl::UpperCase(rtl::VarToStr(AViewInfo->GridRecord->Values(coluna))) == "1")
        ACanvas->Font.Color = vcl::clBlue;
    ACanvas->FillRect(AViewInfo->Bounds);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("Adiantamento").SetAsInteger(0);
    DataSet.FieldByName("Sequencial").SetAsInteger(0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosCalcFields(db::TDataSet& DataSet) {
    DataSet.FieldByName("AdiantamentoDescricao")
        .SetAsString(DataSet.FieldByName("Adiantamento").AsInteger() == 1 ? "Adiantamento" : "");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosBeforeInsert(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosBeforeEdit(db::TDataSet&) {}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosBeforeDelete(db::TDataSet&) {}
