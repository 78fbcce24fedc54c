#include "billing/U_Faturamento_Nota_Saida.h"

#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "billing/detail/TitulosReceber.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

using vcl::Make;
using billing_detail::Numero;
namespace nsd = nota_saida_detail;
using nsd::CampoNota;
using nsd::EmEdicao;
using nsd::Nota;

namespace {

// The header panel's height with the fiscal-seal row.
constexpr int kAlturaCabecalho = 118;

// A grid column and the widest text its field shows (in the field's display
// format, the largest figure it holds); a description has none (nullptr) and
// takes the room the other columns leave; an empty one keeps the grid's
// standard width.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    const char* amostra;
};


// A warning that stops the action with the focus on the field concerned.
[[noreturn]] void Recusa(const std::string& texto, vcl::TWinControl* campo) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
    if (campo && campo->CanFocus()) campo->SetFocus();
    rtl::Abort();
}

// A record key written into a lookup's statement (the lookups take no
// parameters): keys are whole numbers.
std::string Chave(double chave) { return std::to_string(static_cast<long long>(chave)); }

double NumeroVariant(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

double NumeroTexto(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    return t.empty() ? 0.0 : rtl::StrToFloatDef(t, 0.0);
}

}  // namespace

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Nota_Saida");
    SetCaption("Detalhes Nota Fiscal");
    // Wide enough for the item, tax and title grids to show every column
    // whole, within a 1024-pixel screen.
    Width = 1000;
    Height = 600;
    ClearOnFree(F_Faturamento_Nota_Saida);
    db::TDataSource* nota = F_Nota_Faturada ? F_Nota_Faturada->DS_Nota_Fiscal : nullptr;

    auto rotulo = [&](TWinControl* pai, const std::string& nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, pai, "lbl_" + nome).Caption(texto).Pos(x, y).Get();
    };
    auto campo = [&](TWinControl* pai, TDBEdit*& e, const char* nome, const char* texto, const char* coluna, int x,
                     int y, int w) {
        if (texto) rotulo(pai, nome, texto, x, y);
        e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataSource(nota);
        e->SetDataField(coluna);
    };
    auto data = [&](TWinControl* pai, TDBDateEdit*& e, const char* nome, const char* texto, const char* coluna, int x,
                    int y) {
        rotulo(pai, nome, texto, x, y);
        e = Make<TDBDateEdit>(this, pai, nome).Bounds(x, y + 16, 96, 21).TabStop(true);
        e->SetDataSource(nota);
        e->SetDataField(coluna);
    };
    auto texto = [&](TWinControl* pai, TDBText*& t, const char* nome, db::TDataSource* ds, const char* coluna, int x,
                     int y, int w) {
        t = Make<TDBText>(this, pai, nome).Bounds(x, y, w, 17);
        t->SetDataSource(ds);
        t->SetDataField(coluna);
    };
    auto pesquisa = [&](TWinControl* pai, TSpeedButton*& b, const char* nome, int x, int y) {
        b = Make<TSpeedButton>(this, pai, nome).Caption("...").Hint("Pesquisa (F3)").Bounds(x, y + 16, 22, 21);
    };
    auto botao = [&](TWinControl* pai, TSpeedButton*& b, const char* nome, const char* texto, int y) {
        b = Make<TSpeedButton>(this, pai, nome).Caption(texto).Bounds(4, y, 88, 24);
    };
    auto grade = [&](TWinControl* pai, TDBGrid*& g, const char* nome, db::TDataSource* ds,
                     std::initializer_list<ColunaGrade> colunas) {
        g = Make<TDBGrid>(this, pai, nome).Align(alClient).ReadOnly(true).TabStop(true);
        g->SetDataSource(ds);
        for (const ColunaGrade& k : colunas) {
            TColumn* c = g->Columns.Add();
            c->FieldName = k.campo;
            c->Title.SetCaption(k.titulo);
            if (!k.amostra) descricoes_.push_back(c);
            else if (*k.amostra) c->Width = GridBestFitWidth(g, k.titulo, {k.amostra});
        }
    };
    auto menu = [&](TPopupMenu* m, const char* nome, const char* texto) {
        return Make<TMenuItem>(this, m, nome).Caption(texto).Get();
    };

    // ---- header
    Panel_Cabecalho = Make<TPanel>(this, this, "Panel_Cabecalho").Align(alTop).Height(kAlturaCabecalho);
    campo(Panel_Cabecalho, edtNotaSaida, "edtNotaSaida", "Número", "NOTA_SAIDA", 8, 4, 80);
    campo(Panel_Cabecalho, edtEspecie, "edtEspecie", "Espécie", "ESPECIE", 96, 4, 50);
    campo(Panel_Cabecalho, edtSerie, "edtSerie", "Série", "SERIE", 154, 4, 40);
    campo(Panel_Cabecalho, edtPedido, "edtPedido", "Pedido", "NUMERO_PEDIDO", 202, 4, 80);
    pesquisa(Panel_Cabecalho, b_pedido, "b_pedido", 284, 4);
    data(Panel_Cabecalho, edtDataEmissao, "edtDataEmissao", "Emissão", "DATA_EMISSAO", 316, 4);
    data(Panel_Cabecalho, edtDataSaida, "edtDataSaida", "Saída", "DATA_SAIDA", 420, 4);
    campo(Panel_Cabecalho, edtCliente, "edtCliente", "Cliente", "CODIGO_CLIENTE", 8, 48, 80);
    pesquisa(Panel_Cabecalho, b_cliente, "b_cliente", 90, 48);
    texto(Panel_Cabecalho, lblRazaoSocial, "lblRazaoSocial", nota, "RAZAO_SOCIAL", 118, 68, 260);
    campo(Panel_Cabecalho, edtCategoria, "edtCategoria", "Categoria Nota", "SEQUENCIAL_CATEGORIA_PEDIDO", 390, 48, 60);
    pesquisa(Panel_Cabecalho, b_categoria, "b_categoria", 452, 48);
    texto(Panel_Cabecalho, lblDescricaoCategoria, "lblDescricaoCategoria", nota, "DESCRICAO_CATEGORIA", 480, 68, 300);
    lblSeloFiscal = rotulo(Panel_Cabecalho, "SeloFiscal", "Selo Fiscal", 8, 92);
    campo(Panel_Cabecalho, edtSeloFiscalNumero, "edtSeloFiscalNumero", nullptr, "SELO_FISCAL_NUMERO", 72, 76, 100);
    campo(Panel_Cabecalho, edtSeloFiscalDigito, "edtSeloFiscalDigito", nullptr, "SELO_FISCAL_DIGITO", 176, 76, 24);
    lblSeloFiscalSerie = rotulo(Panel_Cabecalho, "SeloFiscalSerie", "Série", 210, 92);
    campo(Panel_Cabecalho, edtSeloFiscalSerie, "edtSeloFiscalSerie", nullptr, "SELO_FISCAL_SERIE", 246, 76, 40);
    for (TDBEdit* e : {edtSeloFiscalNumero, edtSeloFiscalDigito, edtSeloFiscalSerie}) e->CharCase = ecUpperCase;

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    tsItens = Make<TTabSheet>(this, PageControl1, "tsItens").Caption("&Itens");
    tsTransporte = Make<TTabSheet>(this, PageControl1, "tsTransporte").Caption("Trans&porte");
    tsValores = Make<TTabSheet>(this, PageControl1, "tsValores").Caption("&Valores");
    tsTitulos = Make<TTabSheet>(this, PageControl1, "tsTitulos").Caption("Tít&ulos");

    // ---- "&Itens"
    Q_Item_Saida = billing_detail::ConsultaNomeada(this, "Q_Item_Saida", {});
    Q_Item_Saida->SetCachedUpdates(true);
    Upd_Item_Saida = Make<db::TUpdateSQL>(this, "Upd_Item_Saida");
    Q_Item_Saida->SetUpdateObject(Upd_Item_Saida);
    CriaConsultasItens();
    DS_Item_Saida = Make<db::TDataSource>(this, "DS_Item_Saida");
    DS_Item_Saida->SetDataSet(Q_Item_Saida);
    TPanel* rodapeItens = Make<TPanel>(this, tsItens, "Panel_Rodape_Itens").Align(alBottom).Height(150);
    gbVolumes = Make<TGroupBox>(this, rodapeItens, "gbVolumes").Caption("&Características dos Volumes").Bounds(4, 4, 560, 64);
    campo(gbVolumes, edtEspecieVolumes, "edtEspecieVolumes", "Espécie", "ESPECIE_VOLUMES", 8, 16, 100);
    campo(gbVolumes, edtQuantidadeVolumes, "edtQuantidadeVolumes", "Quantidade", "QUANTIDADE_VOLUMES", 116, 16, 80);
    campo(gbVolumes, edtMarca, "edtMarca", "Marca", "MARCA", 204, 16, 100);
    campo(gbVolumes, edtPesoLiquido, "edtPesoLiquido", "Peso Líquido", "PESO_LIQUIDO", 312, 16, 110);
    campo(gbVolumes, edtPesoBruto, "edtPesoBruto", "Peso Bruto", "PESO_BRUTO", 430, 16, 110);
    campo(rodapeItens, edtTotalProdutos, "edtTotalProdutos", "Total Produtos", "TOTAL_PRODUTOS", 580, 20, 120);
    edtTotalProdutos->ReadOnly = true;
    rotulo(rodapeItens, "ObservacoesCorpo", "&Observação Corpo", 4, 72);
    mmoObservacoesCorpo = Make<TDBMemo>(this, rodapeItens, "mmoObservacoesCorpo").Bounds(4, 88, 950, 56).TabStop(true);
    mmoObservacoesCorpo->SetDataSource(nota);
    mmoObservacoesCorpo->SetDataField("OBSERVACOES_CORPO");
    Panel_Botoes_Itens = Make<TPanel>(this, tsItens, "Panel_Botoes_Itens").Align(alRight).Width(96);
    botao(Panel_Botoes_Itens, b_adiciona, "b_adiciona", "&Adiciona", 6);
    botao(Panel_Botoes_Itens, b_modifica, "b_modifica", "&Modifica", 34);
    botao(Panel_Botoes_Itens, b_exclui, "b_exclui", "&Exclui", 62);
    grade(tsItens, DBGrid_Itens, "DBGrid_Itens", DS_Item_Saida,
          {{"CODIGO_PRODUTO", "Código", "999999"},
           {"DESCRICAO_PRODUTO", "Produto", nullptr},
           {"DESCRICAO_TIPO_UNIDADE", "Tipo", "Unidade"},
           {"QUANTIDADE", "Quantidade", "99.999,000"},
           {"PESO", "Peso", "99999,999"},
           {"VALOR_UNITARIO", "Valor Unitário", "99.999,000"},
           {"DESCONTO", "Desconto", "100,00"},
           {"VALOR_TOTAL", "Valor Total", "9.999.999,99"},
           {"VALOR_UNITARIO_PAUTA", "Valor Pauta", "99999,000"}});
    PopupMenu_Itens = Make<TPopupMenu>(this, "PopupMenu_Itens");
    TMenuItem* adicionaItem = menu(PopupMenu_Itens, "Adiciona3", "Adiciona");
    TMenuItem* modificaItem = menu(PopupMenu_Itens, "Modifica3", "Modifica");
    TMenuItem* excluiItem = menu(PopupMenu_Itens, "Exclui3", "Exclui");
    DBGrid_Itens->PopupMenu = PopupMenu_Itens;

    // ---- "Trans&porte"
    campo(tsTransporte, edtTransportadora, "edtTransportadora", "Transportadora", "SEQUENCIAL_TRANSPORTADORA", 8, 8, 80);
    pesquisa(tsTransporte, b_transportadora, "b_transportadora", 90, 8);
    texto(tsTransporte, lblRazaoSocialTransportadora, "lblRazaoSocialTransportadora", nota,
          "RAZAO_SOCIAL_TRANSPORTADORA", 118, 28, 400);
    campo(tsTransporte, edtFrete, "edtFrete", "Valor Frete", "FRETE", 8, 56, 110);
    campo(tsTransporte, edtAliquotaFrete, "edtAliquotaFrete", "Alíquota Frete", "ALIQUOTA_FRETE", 126, 56, 80);
    Make<TLabel>(this, tsTransporte, "lblPercentualFrete").Caption("%").Pos(210, 76);
    rgTipoFrete = Make<TDBRadioGroup>(this, tsTransporte, "rgTipoFrete").Caption("Tipo Frete").Bounds(8, 104, 200, 44);
    rgTipoFrete->Columns = 2;
    rgTipoFrete->Items.Add("CIF");
    rgTipoFrete->Items.Add("FOB");
    rgTipoFrete->Values.Add("C");
    rgTipoFrete->Values.Add("F");
    rgTipoFrete->SetDataSource(nota);
    rgTipoFrete->SetDataField("TIPO_FRETE");

    // ---- "&Valores"
    Q_Totais = billing_detail::ConsultaNomeada(this, "Q_Totais", {});
    Q_Total_Desconto = billing_detail::ConsultaNomeada(
        this, "Q_Total_Desconto",
        {"SELECT /*PRG#4492*/ NVL(SUM(VALOR), 0) TOTAL_DESCONTO", "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO",
         " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"});
    DS_Total_Desconto = Make<db::TDataSource>(this, "DS_Total_Desconto");
    DS_Total_Desconto->SetDataSet(Q_Total_Desconto);
    TGroupBox* totais = Make<TGroupBox>(this, tsValores, "gbTotais").Caption("Totais Nota").Align(alTop).Height(64);
    campo(totais, edtValorTotal, "edtValorTotal", "Total Nota", "VALOR_TOTAL", 8, 16, 120);
    edtValorTotal->ReadOnly = true;
    rotulo(totais, "TotalDesconto", "Descontos", 140, 16);
    texto(totais, lblTotalDesconto, "lblTotalDesconto", DS_Total_Desconto, "TOTAL_DESCONTO", 140, 36, 120);
    TPanel* natureza = Make<TPanel>(this, tsValores, "Panel_Natureza").Align(alBottom).Height(120);
    campo(natureza, edtNaturezaOperacao, "edtNaturezaOperacao", "Natureza Operação", "CODIGO_NATUREZA_OPERACAO", 8, 4, 80);
    edtNaturezaOperacao->ReadOnly = true;
    texto(natureza, lblDescricaoNatureza, "lblDescricaoNatureza", nota, "DESCRICAO_NATUREZA_OPERACAO", 96, 24, 400);
    rotulo(natureza, "Observacoes", "&Observações", 8, 48);
    mmoObservacoes = Make<TDBMemo>(this, natureza, "mmoObservacoes").Bounds(8, 64, 950, 50).TabStop(true);
    mmoObservacoes->SetDataSource(nota);
    mmoObservacoes->SetDataField("OBSERVACOES");

    // Its three columns at the grid's standard width; the tax grid beside it
    // takes the rest of the page.
    TPanel* descontos = Make<TPanel>(this, tsValores, "Panel_Descontos").Align(alLeft).Width(320);
    Q_Desconto_Nota = billing_detail::ConsultaNomeada(
        this, "Q_Desconto_Nota",
        {"SELECT /*PRG#4492*/ D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, D.VALOR, D.PERCENTUAL,",
         "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',",
         "              'SF', 'Suframa', 'IC', 'ICMS Dispensado') DESCRICAO_TIPO,",
         "       SUM(D.VALOR) OVER () VALOR_TOTAL", "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
         " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida", " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"});
    Q_Desconto_Nota->SetCachedUpdates(true);
    Upd_Desconto_Nota = Make<db::TUpdateSQL>(this, "Upd_Desconto_Nota");
    Upd_Desconto_Nota->InsertSQL().Add(
        "INSERT /*PRG#4492*/ INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO,");
    Upd_Desconto_Nota->InsertSQL().Add("       VALOR, PERCENTUAL)");
    Upd_Desconto_Nota->InsertSQL().Add(
        "VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR, :PERCENTUAL)");
    Upd_Desconto_Nota->ModifySQL().Add(
        "UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR, PERCENTUAL = :PERCENTUAL");
    Upd_Desconto_Nota->ModifySQL().Add(" WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
    Upd_Desconto_Nota->DeleteSQL().Add(
        "DELETE /*PRG#4492*/ FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
    Q_Desconto_Nota->SetUpdateObject(Upd_Desconto_Nota);
    DS_Desconto_Nota = Make<db::TDataSource>(this, "DS_Desconto_Nota");
    DS_Desconto_Nota->SetDataSet(Q_Desconto_Nota);
    Panel_Botoes_Descontos = Make<TPanel>(this, descontos, "Panel_Botoes_Descontos").Align(alRight).Width(96);
    botao(Panel_Botoes_Descontos, b_adiciona_desconto, "b_adiciona_desconto", "A&diciona", 6);
    botao(Panel_Botoes_Descontos, b_modifica_desconto, "b_modifica_desconto", "Modi&fica", 34);
    botao(Panel_Botoes_Descontos, b_exclui_desconto, "b_exclui_desconto", "E&xclui", 62);
    grade(descontos, DBGrid_Descontos, "DBGrid_Descontos", DS_Desconto_Nota,
          {{"DESCRICAO_TIPO", "Tipo", ""}, {"PERCENTUAL", "%", ""}, {"VALOR", "Valor", ""}});
    DBGrid_Descontos->ReadOnly = false;  // the rows are typed in the grid
    for (int i = 0; i < nsd::kTiposDescontoNaGrade; ++i)
        DBGrid_Descontos->Columns[0]->PickList.Add(nsd::kTiposDesconto[i].descricao);
    PopupMenu_Descontos = Make<TPopupMenu>(this, "PopupMenu_Descontos");
    TMenuItem* adicionaDesconto = menu(PopupMenu_Descontos, "Adiciona4", "Adiciona");
    TMenuItem* modificaDesconto = menu(PopupMenu_Descontos, "Modifica4", "Modifica");
    TMenuItem* excluiDesconto = menu(PopupMenu_Descontos, "Exclui4", "Exclui");
    DBGrid_Descontos->PopupMenu = PopupMenu_Descontos;

    Q_Tributacao_Saida = billing_detail::ConsultaNomeada(
        this, "Q_Tributacao_Saida",
        {"SELECT /*PRG#4492*/ T.SEQUENCIAL_NOTA_SAIDA, T.CODIGO_TIPO_IMPOSTO, I.DESCRICAO TIPO_IMPOSTO,",
         "       T.CODIGO_TIPO_TRIBUTACAO,",
         "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',",
         "              5, 'Substituição') TRIBUTACAO,",
         "       T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO",
         "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T, KORVA_FIS.TIPO_IMPOSTO I",
         " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
         "   AND I.CODIGO_TIPO_IMPOSTO(+) = T.CODIGO_TIPO_IMPOSTO",
         " ORDER BY T.CODIGO_TIPO_IMPOSTO, T.CODIGO_TIPO_TRIBUTACAO"});
    DS_Tributacao_Saida = Make<db::TDataSource>(this, "DS_Tributacao_Saida");
    DS_Tributacao_Saida->SetDataSet(Q_Tributacao_Saida);
    TPanel* impostos = Make<TPanel>(this, tsValores, "Panel_Tributacao").Align(alClient);
    TPanel* gerar = Make<TPanel>(this, impostos, "Panel_Gerar").Align(alRight).Width(96);
    botao(gerar, b_gerar, "b_gerar", "Gerar", 6);
    grade(impostos, DBGrid_Tributacao, "DBGrid_Tributacao", DS_Tributacao_Saida,
          {{"TIPO_IMPOSTO", "Imposto", "ICMS"},
           {"TRIBUTACAO", "Tributação", "Substituição"},
           {"CODIGO_NATUREZA_OPERACAO", "Natureza Operação", "9999"},
           {"BASE_CALCULO", "Base Cálculo", "9999999,99"},
           {"ALIQUOTA", "Alíquota", "100,0000"},
           {"IMPOSTO_DEBITADO", "Valor", "9999999,99"}});

    // ---- "Tít&ulos"
    Q_Titulos = billing_detail::ConsultaNomeada(this, "Q_Titulos", {});
    DS_Titulos = Make<db::TDataSource>(this, "DS_Titulos");
    DS_Titulos->SetDataSet(Q_Titulos);
    TPanel* geracao = Make<TPanel>(this, tsTitulos, "Panel_Geracao").Align(alTop).Height(96);
    auto edicao = [&](TEdit*& e, TSpeedButton*& b, TLabel*& l, const char* nome, const char* botaoNome,
                      const char* texto, int y) {
        rotulo(geracao, nome, texto, 8, y);
        e = Make<TEdit>(this, geracao, nome).Bounds(150, y - 2, 80, 21).TabStop(true);
        b = Make<TSpeedButton>(this, geracao, botaoNome).Caption("...").Hint("Pesquisa (F3)").Bounds(232, y - 2, 22, 21);
        l = Make<TLabel>(this, geracao, std::string("lbl") + nome).Caption("").Pos(260, y);
    };
    edicao(Edit1, b_especie_cobranca, lblEspecieCobranca, "Edit1", "b_especie_cobranca", "Espécie de Cobrança", 8);
    edicao(Edit2, b_agente, lblAgente, "Edit2", "b_agente", "Agente de Vendas", 36);
    edicao(Edit3, b_condicao, lblCondicao, "Edit3", "b_condicao", "Condição de Pagamento", 64);
    TPanel* botoesTitulos = Make<TPanel>(this, tsTitulos, "Panel_Botoes_Titulos").Align(alRight).Width(128);
    b_gerar_titulos = Make<TSpeedButton>(this, botoesTitulos, "b_gerar_titulos").Caption("G&erar Títulos ").Bounds(4, 6, 120, 24);
    b_adicionar_titulos =
        Make<TSpeedButton>(this, botoesTitulos, "b_adicionar_titulos").Caption("Adiciona&r Títulos").Bounds(4, 34, 120, 24);
    b_modificar_titulos =
        Make<TSpeedButton>(this, botoesTitulos, "b_modificar_titulos").Caption("&Modificar Títu&los").Bounds(4, 62, 120, 24);
    grade(tsTitulos, DBGrid_Titulos, "DBGrid_Titulos", DS_Titulos,
          {{"CODIGO_BANCO", "Banco", "999"},
           {"DATA_EMISSAO", "Data Emissão", "99/99/9999"},
           {"DATA_VENCIMENTO", "Vencimento", "99/99/9999"},
           {"NUMERO_TITULO", "Número Título", "9999999/99"},
           {"VALOR", "Valor", "9.999.999,99"},
           {"DESCRICAO_EMPENHO", "Empenho", nullptr},
           {"DATA_LIQUIDACAO", "Data Baixa", "99/99/9999"},
           {"VALOR_RECEBIDO", "Valor Recebido", "9999999,99"}});
    PopupMenu_Titulos = Make<TPopupMenu>(this, "PopupMenu_Titulos");
    TMenuItem* gerarTitulos = menu(PopupMenu_Titulos, "GerarTitulos1", "Gerar Títulos");
    TMenuItem* adicionarTitulos = menu(PopupMenu_Titulos, "AdicionarTitulos1", "Adicionar Títulos");
    TMenuItem* modificarTitulos = menu(PopupMenu_Titulos, "ModificarTitulos1", "Modificar Títulos");
    DBGrid_Titulos->PopupMenu = PopupMenu_Titulos;

    // The form's menu selects the tabs.
    Make<TMenuItem>(this, PopupMenu1, "N2").Caption("-");
    for (auto [nome, legenda, pagina] : {std::tuple{"Itens1", "&Itens", tsItens}, {"Transporte1", "Trans&porte", tsTransporte},
                                         {"Valores1", "&Valores", tsValores}, {"Titulos1", "Tít&ulos", tsTitulos}}) {
        TMenuItem* m = Make<TMenuItem>(this, PopupMenu1, nome).Caption(legenda);
        m->OnClick = [this, pagina](rtl::TObject*) { PageControl1->SetActivePage(pagina); };
    }
    FirstTabField = edtNotaSaida;

    // ---- events
    OnCreate = rtl::Bind(this, &TF_Faturamento_Nota_Saida::FormCreate);
    OnShow = rtl::Bind(this, &TF_Faturamento_Nota_Saida::FormShow);
    OnClose = rtl::Bind(this, &TF_Faturamento_Nota_Saida::FormClose);
    OnDestroy = rtl::Bind(this, &TF_Faturamento_Nota_Saida::FormDestroy);
    PageControl1->OnChange = rtl::Bind(this, &TF_Faturamento_Nota_Saida::PageControl1Change);
    for (TWinControl* e : std::initializer_list<TWinControl*>{edtPedido, edtCliente, edtCategoria, edtTransportadora,
                                                              Edit1, Edit2, Edit3})
        e->OnKeyDown = rtl::Bind(this, &TF_Faturamento_Nota_Saida::CodigoKeyDown);
    b_pedido->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_pedidoClick);
    b_cliente->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_clienteClick);
    b_categoria->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_categoriaClick);
    b_transportadora->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_transportadoraClick);
    b_especie_cobranca->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_especie_cobrancaClick);
    b_agente->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_agenteClick);
    b_condicao->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_condicaoClick);
    edtPedido->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::edtPedidoExit);
    edtCliente->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::edtClienteExit);
    edtCategoria->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::edtCategoriaExit);
    edtTransportadora->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::edtTransportadoraExit);
    Edit1->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Edit1Exit);
    Edit2->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Edit2Exit);
    Edit3->OnExit = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Edit3Exit);
    for (TDBEdit* e : {edtFrete, edtAliquotaFrete}) e->OnExit = [this](rtl::TObject*) { Atualiza_Totais(); };

    b_adiciona->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_excluiClick);
    auto seHabilitado = [](TSpeedButton* b) {
        return [b](rtl::TObject*) {
            if (b->Enabled()) b->Click();
        };
    };
    adicionaItem->OnClick = seHabilitado(b_adiciona);
    modificaItem->OnClick = seHabilitado(b_modifica);
    excluiItem->OnClick = seHabilitado(b_exclui);
    DBGrid_Itens->OnTitleClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::DBGrid_ItensTitleClick);
    Q_Item_Saida->OnNewRecord = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Item_SaidaNewRecord);
    Q_Item_Saida->BeforePost = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost);
    Q_Item_Saida->AfterPost = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost);
    Q_Item_Saida->AfterDelete = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete);
    Q_Item_Saida->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"VALOR_UNITARIO", "QUANTIDADE"}, ",0.000");
        billing_detail::Formato(d, {"VALOR_TOTAL"}, ",0.00");
        billing_detail::Formato(d, {"DESCONTO"}, "0.00");
        billing_detail::Formato(d, {"VALOR_UNITARIO_PAUTA"}, "0.000");
    };

    b_adiciona_desconto->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_adiciona_descontoClick);
    b_modifica_desconto->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_modifica_descontoClick);
    b_exclui_desconto->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_exclui_descontoClick);
    adicionaDesconto->OnClick = seHabilitado(b_adiciona_desconto);
    modificaDesconto->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_modifica_descontoClick);
    excluiDesconto->OnClick = seHabilitado(b_exclui_desconto);
    Q_Desconto_Nota->BeforePost = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Desconto_NotaBeforePost);
    Q_Desconto_Nota->AfterPost = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_Desconto_NotaAfterPost);
    Q_Desconto_Nota->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"PERCENTUAL"}, "0.00");
        billing_detail::Formato(d, {"VALOR", "VALOR_TOTAL"}, ",0.00");
    };
    Q_Total_Desconto->AfterOpen = [](db::TDataSet& d) { billing_detail::Formato(d, {"TOTAL_DESCONTO"}, ",0.00"); };
    Q_Totais->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"TOTAL_PRODUTOS", "TOTAL_DESCONTOS", "TOTAL_NOTA"}, ",0.00");
    };
    Q_Tributacao_Saida->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"BASE_CALCULO", "IMPOSTO_DEBITADO"}, "0.00");
        billing_detail::Formato(d, {"ALIQUOTA"}, "0.0000");
    };
    b_gerar->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_gerarClick);

    b_gerar_titulos->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_gerar_titulosClick);
    b_adicionar_titulos->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_adicionar_titulosClick);
    b_modificar_titulos->OnClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_modificar_titulosClick);
    gerarTitulos->OnClick = [this](rtl::TObject*) { b_gerar_titulos->Click(); };
    adicionarTitulos->OnClick = [this](rtl::TObject*) { b_adicionar_titulos->Click(); };
    modificarTitulos->OnClick = [this](rtl::TObject*) { b_modificar_titulos->Click(); };
    DBGrid_Titulos->OnDblClick = rtl::Bind(this, &TF_Faturamento_Nota_Saida::b_modificar_titulosClick);
    Q_Titulos->AfterOpen = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_TitulosAfterOpen);
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() = default;

void TF_Faturamento_Nota_Saida::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    vcl::CreateForm<TF_Faturamento_Nota_Saida_Item>(this, F_Faturamento_Nota_Saida_Item);
    F_Faturamento_Nota_Saida_Item->OnCommit = PesoAposGravarItem;
}

void TF_Faturamento_Nota_Saida::FormDestroy(rtl::TObject*) {
    if (F_Faturamento_Nota_Saida_Item) rtl::TComponent::FreeAndNil(F_Faturamento_Nota_Saida_Item);
}

// A description column takes the room its grid's other columns leave, never
// less than its title needs.
void TF_Faturamento_Nota_Saida::AjustaDescricoes() {
    Realign();
    for (vcl::TColumn* d : descricoes_) d->Width = vcl::RemainingColumnWidth(*d);
}

bool TF_Faturamento_Nota_Saida::FrigOuSoap() {
    return nsd::FrigOuSoap(U_KORVA::RetornaRamoAtividade(Numero(CampoNota("CODIGO_EMPRESA"))));
}

rtl::Variant TF_Faturamento_Nota_Saida::CampoRomaneio(const char* campo) {
    db::TQuery* r = F_Faturamento ? F_Faturamento->Q_Romaneio : nullptr;
    if (!r || !r->Active() || r->IsEmpty()) return rtl::Variant();
    return r->FieldByName(campo).Value();
}

// A loading list of meat traders, or one distributed to them.
bool TF_Faturamento_Nota_Saida::RomaneioDovozeda() {
    return NumeroVariant(CampoRomaneio("DOVOZEDA")) > 0 || rtl::VarToStr(CampoRomaneio("DISTRIBUIR")) == "C";
}

void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             edtFrete, edtAliquotaFrete, Panel_Botoes_Itens, b_adiciona, b_modifica, b_exclui, edtNotaSaida,
             edtDataEmissao, edtDataSaida, edtPedido, b_pedido, edtCliente, b_cliente, edtCategoria, b_categoria,
             Panel_Botoes_Descontos, b_adiciona_desconto, b_modifica_desconto, b_exclui_desconto})
        c->SetEnabled(false);
    FirstTabField = edtNotaSaida;
}

void TF_Faturamento_Nota_Saida::FormShow(rtl::TObject* Sender) {
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = int(NumeroVariant(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    DBGrid_Titulos->Columns[5]->Title.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    AjustaDescricoes();
    AbreItens();
    for (db::TQuery* q : {Q_Tributacao_Saida, Q_Desconto_Nota, Q_Total_Desconto}) {
        q->Close();
        q->ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
        q->Open();
    }
    AbreTitulos();
    const bool frig = FrigOuSoap();
    edtEspecie->SetEnabled(!frig);
    edtSerie->SetEnabled(!frig);

    const db::TField& condicao = CampoNota("SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (condicao.IsNull()) {
        Edit3->SetText("0");
        lblCondicao->SetCaption("");
    } else {
        Edit3->SetText(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
                                                          "SEQUENCIAL_CONDICAO_PAGAMENTO", "", condicao.Value())));
        Edit3Exit(Edit3);
    }
    numero_pedido = CampoNota("NUMERO_PEDIDO").AsString();
    PageControl1->SetActivePage(tsItens);

    if (RomaneioDovozeda()) {
        db::TQuery* d = F_Nota_Faturada->Q_Distribuido;
        d->Close();
        d->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(CampoRomaneio("SEQUENCIAL_ROMANEIO"));
        d->Open();
        if (Numero(d->Fields(0)) <= 0) U_KORVA::HabilitaControles(this, true);
        else B_Sair->SetEnabled(true);
    }

    const bool selo = NumeroVariant(U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA",
                                                          "", CampoNota("CODIGO_EMPRESA").Value())) == 1;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lblSeloFiscal, lblSeloFiscalSerie, edtSeloFiscalNumero,
                                                                  edtSeloFiscalDigito, edtSeloFiscalSerie})
        c->SetVisible(selo);
    Panel_Cabecalho->Height = selo ? kAlturaCabecalho : kAlturaCabecalho - 22;
}

void TF_Faturamento_Nota_Saida::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == vcl::caNone) return;
    if (Q_Desconto_Nota->State() == db::dsEdit || Q_Desconto_Nota->State() == db::dsInsert) {
        Q_Desconto_Nota->Post();
        EmEdicao(*MainTable);
        Grava();
    }
    F_Nota_Faturada->novo_registro = 0;
    db::TQuery* total = F_Nota_Faturada->Q_Total;
    total->Close();
    total->ParamByName("romaneio").SetValue(CampoNota("SEQUENCIAL_ROMANEIO").Value());
    total->Open();
    if (vcl::TLabel* rotulo = F_Nota_Faturada->Label4)
        rotulo->SetCaption(rtl::FormatFloat("###,###,##0.00", Numero(total->Fields(0))));
}

void TF_Faturamento_Nota_Saida::PageControl1Change(rtl::TObject*) {
    Q_Total_Desconto->Close();
    Q_Total_Desconto->Open();
}

void TF_Faturamento_Nota_Saida::CodigoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    const std::pair<rtl::TObject*, vcl::TSpeedButton*> pares[] = {
        {edtPedido, b_pedido}, {edtCliente, b_cliente}, {edtCategoria, b_categoria}, {edtTransportadora, b_transportadora},
        {Edit1, b_especie_cobranca}, {Edit2, b_agente}, {Edit3, b_condicao}};
    for (const auto& [campo, botao] : pares)
        if (Sender == campo && botao->Enabled()) botao->Click();
}

// Saves the note when it is being edited and puts it back in edit, so that
// its rows refer to a stored note.
void TF_Faturamento_Nota_Saida::GravaNota() {
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert) return;
    Grava();
    Altera();
}

// ---- customer --------------------------------------------------------------------------------

namespace {

// The key of the block-history row that tells a customer's state: among its
// rows of the latest date, the one with the greatest key.
std::string UltimoBloqueio(const std::string& cliente) {
    return "(SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
           " WHERE H2.CODIGO_CLIENTE = " + cliente +
           "   AND H2.DATA = (SELECT MAX(H3.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3"
           "                   WHERE H3.CODIGO_CLIENTE = " + cliente + "))";
}

}  // namespace

bool TF_Faturamento_Nota_Saida::ClienteBloqueado() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#4492*/ H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H");
    q.SQL().Add(" WHERE H.ID_HISTORICO_BLOQUEIO = " + UltimoBloqueio(":cliente"));
    q.ParamByName("cliente").SetValue(CampoNota("CODIGO_CLIENTE").Value());
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsString() == "B";
}

void TF_Faturamento_Nota_Saida::b_clienteClick(rtl::TObject* Sender) {
    std::string sql =
        "SELECT /*PRG#4492*/ C.Nome_Fantazia \"Fantasia\", C.Razao_social \"Razão Social\", C.Codigo_Cliente \"Código\"\n"
        "  FROM KORVA_FIN.CLIENTE C\n"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "                    WHERE H.TIPO = 'B' AND H.ID_HISTORICO_BLOQUEIO = " +
        UltimoBloqueio("C.CODIGO_CLIENTE") + ")\n";
    const double pedido = Numero(CampoNota("SEQUENCIAL_PEDIDO"));
    if (nsd::CalculoFaturamento() != "METODO_C" && pedido != 0)
        sql += "   AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR,\n"
               "                                   KORVA_VEN.PEDIDO P\n"
               "                             WHERE P.SEQUENCIAL_PEDIDO = " + Chave(pedido) + "\n"
               "                               AND CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE)\n";
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, 3, 1, 1, pgWordSearch);
    if (v.IsNull()) return;
    EmEdicao(*Nota());
    CampoNota("CODIGO_CLIENTE").SetValue(v);
    edtClienteExit(Sender);
}

void TF_Faturamento_Nota_Saida::edtClienteExit(rtl::TObject*) {
    if (ClienteBloqueado()) {
        vcl::MessageDlg("Não é possível realizar esta operação com um cliente bloqueado !", vcl::mtError, {vcl::mbOK});
        if (edtCliente->CanFocus()) edtCliente->SetFocus();
        return;
    }
    EmEdicao(*Nota());
    CampoNota("RAZAO_SOCIAL").SetValue(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                                             CampoNota("CODIGO_CLIENTE").Value()));
}

// ---- order and category ------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::b_pedidoClick(rtl::TObject* Sender) {
    const double romaneio = NumeroVariant(CampoRomaneio("SEQUENCIAL_ROMANEIO"));
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#4492*/ P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\",\n"
        "       C.RAZAO_SOCIAL \"Razão Social\"\n"
        "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C\n"
        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "   AND P.SEQUENCIAL_ROMANEIO = " + Chave(romaneio),
        1, 3, 1, pgWordSearch);
    if (v.IsNull()) return;
    EmEdicao(*Nota());
    CampoNota("NUMERO_PEDIDO").SetValue(v);
    edtPedidoExit(Sender);
}

void TF_Faturamento_Nota_Saida::edtPedidoExit(rtl::TObject*) {
    db::TQuery& nota = *Nota();
    auto categoriaLivre = [&](bool livre) {
        edtCategoria->SetEnabled(livre);
        b_categoria->SetEnabled(livre);
    };
    const std::string numero = rtl::Trim(CampoNota("NUMERO_PEDIDO").AsString());
    if (numero.empty()) {
        EmEdicao(nota);
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
        CampoNota("DESCRICAO_CATEGORIA").SetAsString("");
        categoriaLivre(true);
        return;
    }
    const rtl::Variant romaneio = CampoRomaneio("SEQUENCIAL_ROMANEIO");
    if (FrigOuSoap()) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4492*/ 1 FROM KORVA_VEN.PEDIDO",
                                    " WHERE NUMERO_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO"});
        q.SetName("Q_ValidaPedido");
        q.ParamByName("PEDIDO").SetAsString(numero);
        q.ParamByName("ROMANEIO").SetValue(romaneio);
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg("O Pedido digitado não consta no Romaneio a ser Faturado !!!", vcl::mtWarning, {vcl::mbOK});
            if (edtPedido->CanFocus()) edtPedido->SetFocus();
            rtl::Abort();
        }
    }
    if (numero == rtl::Trim(numero_pedido)) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT P.sequencial_pedido, P.Sequencial_Categoria_Pedido, C.Descricao",
                                "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C",
                                " WHERE P.NUMERO_PEDIDO = :PEDIDO",
                                "   AND P.CODIGO_EMPRESA = :EMPRESA",
                                "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"});
    q.ParamByName("PEDIDO").SetAsString(numero);
    q.ParamByName("EMPRESA").SetValue(CampoRomaneio("CODIGO_EMPRESA"));
    q.Open();
    EmEdicao(nota);
    if (!q.IsEmpty()) {
        CampoNota("SEQUENCIAL_PEDIDO").SetValue(q.Fields(0).Value());
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(q.Fields(1).Value());
        CampoNota("DESCRICAO_CATEGORIA").SetValue(q.Fields(2).Value());
        categoriaLivre(false);
    } else {
        CampoNota("SEQUENCIAL_PEDIDO").SetAsFloat(0);
        CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(0);
        CampoNota("DESCRICAO_CATEGORIA").SetAsString("");
        categoriaLivre(true);
    }
}

void TF_Faturamento_Nota_Saida::b_categoriaClick(rtl::TObject* Sender) {
    const rtl::Variant v = nsd::PesquisaTabela("KORVA_VEN.CATEGORIA_PEDIDO", "descricao", "Descrição",
                                                "sequencial_categoria_pedido");
    if (v.IsNull()) return;
    EmEdicao(*Nota());
    CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
    edtCategoriaExit(Sender);
    b_adiciona->Click();
}

void TF_Faturamento_Nota_Saida::edtCategoriaExit(rtl::TObject*) {
    EmEdicao(*Nota());
    CampoNota("DESCRICAO_CATEGORIA").SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                                                                    "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                                                                    CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").Value()));
}

// ---- carrier -----------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::b_transportadoraClick(rtl::TObject* Sender) {
    const rtl::Variant v = nsd::PesquisaTabela("KORVA_VEN.TRANSPORTADORA", "razao_social", "Razão Social",
                                                "sequencial_transportadora");
    if (v.IsNull()) return;
    EmEdicao(*Nota());
    CampoNota("SEQUENCIAL_TRANSPORTADORA").SetValue(v);
    edtTransportadoraExit(Sender);
}

void TF_Faturamento_Nota_Saida::edtTransportadoraExit(rtl::TObject*) {
    EmEdicao(*Nota());
    CampoNota("RAZAO_SOCIAL_TRANSPORTADORA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                                        CampoNota("SEQUENCIAL_TRANSPORTADORA").Value()));
}

// ---- collection kind, agent and payment condition of the titles ---------------------------------

void TF_Faturamento_Nota_Saida::b_especie_cobrancaClick(rtl::TObject* Sender) {
    const rtl::Variant v = nsd::PesquisaTabela("KORVA_FIN.ESPECIE_COBRANCA", "descricao", "Descrição",
                                                "id_especie_cobranca");
    if (v.IsNull()) return;
    Edit1->SetText(rtl::VarToStr(v));
    Edit1Exit(Sender);
}

void TF_Faturamento_Nota_Saida::b_agenteClick(rtl::TObject* Sender) {
    const rtl::Variant v = nsd::PesquisaTabela("KORVA_FIN.REPRESENTANTE", "Razao_Social", "Razão Social",
                                                "codigo_representante");
    if (v.IsNull()) return;
    Edit2->SetText(rtl::VarToStr(v));
    Edit2Exit(Sender);
}

void TF_Faturamento_Nota_Saida::b_condicaoClick(rtl::TObject* Sender) {
    const rtl::Variant v = nsd::Pesquisa(
        "SELECT /*PRG#4492*/ CP.descricao \"Descrição\", CP.Codigo_Condicao_Pagamento \"Código\"\n"
        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_FIN.CLIENTE C\n"
        " WHERE C.CODIGO_CLIENTE = :cliente\n"
        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "   AND CP.descricao LIKE :WordSearch\n"
        " ORDER BY CP.descricao",
        2, {{"cliente", CampoNota("CODIGO_CLIENTE").Value()}});
    if (v.IsNull()) return;
    Edit3->SetText(rtl::VarToStr(v));
    Edit3Exit(Sender);
}

void TF_Faturamento_Nota_Saida::Edit1Exit(rtl::TObject*) {
    const double especie = NumeroTexto(Edit1->Text());
    if (especie == 0) return;
    lblEspecieCobranca->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo(
        "KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", rtl::Variant(especie))));
}

void TF_Faturamento_Nota_Saida::Edit2Exit(rtl::TObject*) {
    const double agente = NumeroTexto(Edit2->Text());
    if (agente == 0) return;
    lblAgente->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
                                                              "CODIGO_REPRESENTANTE", "", rtl::Variant(agente))));
}

void TF_Faturamento_Nota_Saida::Edit3Exit(rtl::TObject*) {
    const std::string codigo = rtl::Trim(Edit3->Text());
    if (codigo == "0") return;
    lblCondicao->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                                                "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo))));
}

// ---- titles ----------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::AbreTitulos() {
    Q_Titulos->Close();
    Q_Titulos->SQL().Clear();
    const char* const padrao[] = {
        "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_BANCO, T.DATA_EMISSAO,",
        "       T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR, T.VALOR_RECEBIDO, T.ID_ESPECIE_COBRANCA,",
        "       T.CODIGO_REPRESENTANTE, ET.CODIGO_ESPECIE, EM.DESCRICAO_EMPENHO,",
        "       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO_TITULO,",
        "       SUBSTR(KORVA_FIN.DESCRICAO_REPRESENTANTE(T.CODIGO_REPRESENTANTE), 1, 40) RAZAO_SOCIAL_REPRESENTANTE,",
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
        "       KORVA_FIN.DATA_LIQUIDACAO(T.SEQUENCIAL_TITULO_RECEBER) DATA_LIQUIDACAO,",
        "       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,",
        "       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA",
        "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA N,",
        "       KORVA_FIN.ESPECIE_TITULO ET, KORVA_GER.EMPENHO EM, KORVA_FIS.EMPRESA E, KORVA_FIN.INDICE I,",
        "       KORVA_FIN.ESPECIE_COBRANCA EC",
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
        "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
        "   AND (R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR R.SEQUENCIAL_NOTA_SAIDA IS NULL)",
        "   AND NVL(R.SEQUENCIAL_PEDIDO, 0) = NVL(N.SEQUENCIAL_PEDIDO, 0)",
        "   AND ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
        "   AND EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO",
        "   AND E.CODIGO_EMPRESA(+) = T.CODIGO_EMPRESA_LOCAL",
        "   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE",
        "   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA",
        " ORDER BY T.NUMERO_TITULO"};
    // Q_Titulos_MetodoC: a meat plant's titles from the view, the link's
    // order standing for the note's when it has none.
    const char* const metodoC[] = {
        "SELECT /*PRG#4492*/ V.*, I.MASCARA, COUNT(*) OVER () + 1 CONTADOR",
        "  FROM KORVA_FIN.V_TITULO_RECEBER V, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA N,",
        "       KORVA_FIN.INDICE I",
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
        "   AND R.SEQUENCIAL_TITULO_RECEBER = V.SEQUENCIAL_TITULO_RECEBER",
        "   AND (R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR R.SEQUENCIAL_NOTA_SAIDA IS NULL)",
        "   AND NVL(NVL(R.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO), 0) = NVL(N.SEQUENCIAL_PEDIDO, 0)",
        "   AND I.CODIGO_INDICE(+) = V.CODIGO_INDICE",
        " ORDER BY V.NUMERO_TITULO"};
    if (FrigOuSoap())
        for (const char* l : metodoC) Q_Titulos->SQL().Add(l);
    else
        for (const char* l : padrao) Q_Titulos->SQL().Add(l);
    Q_Titulos->ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    Q_Titulos->Open();
}

void TF_Faturamento_Nota_Saida::Q_TitulosAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_RECEBIDO"}, "0.00");
    DataSet.FieldByName("VALOR").OnGetText = rtl::Bind(this, &TF_Faturamento_Nota_Saida::Q_TitulosVALORGetText);
    Edit1->SetText(DataSet.FieldByName("ID_ESPECIE_COBRANCA").AsString());
    Edit2->SetText(DataSet.FieldByName("CODIGO_REPRESENTANTE").AsString());
    lblEspecieCobranca->SetCaption(DataSet.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString());
    lblAgente->SetCaption(DataSet.FieldByName("RAZAO_SOCIAL_REPRESENTANTE").AsString());
    const bool livre = DataSet.IsEmpty();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{b_gerar_titulos, Edit1, Edit2, Edit3, b_especie_cobranca,
                                                                  b_agente, b_condicao})
        c->SetEnabled(livre);
}

// A title's value in its index's currency pattern.
void TF_Faturamento_Nota_Saida::Q_TitulosVALORGetText(db::TField& Sender, std::string& Text, bool) {
    if (Sender.IsNull()) {
        Text.clear();
        return;
    }
    const std::string mascara = Sender.DataSet()->FieldByName("MASCARA").AsString();
    Text = rtl::FormatFloat(mascara.empty() ? ",0.00" : mascara, Sender.AsFloat());
}

// Agent and collection kind are what every title of the note needs.
void TF_Faturamento_Nota_Saida::ExigeAgenteEspecie() {
    if (NumeroTexto(Edit2->Text()) == 0) Recusa("Agente de Vendas deve ser informado!", Edit2);
    if (NumeroTexto(Edit1->Text()) == 0) Recusa("Espécie de cobrança deve ser informada!", Edit1);
}

void TF_Faturamento_Nota_Saida::b_gerar_titulosClick(rtl::TObject*) {
    ExigeAgenteEspecie();
    const std::string codigo = rtl::Trim(Edit3->Text());
    if (codigo.empty() || codigo == "0") Recusa("Condição de Pagamento deve ser informada!", Edit3);
    const rtl::Variant condicao = U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                        "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo));
    if (condicao.IsNullOrEmpty()) Recusa("Condição de Pagamento não cadastrada!", Edit3);
    // The titles share the stored total: the totals the items, discounts and
    // freight left in the screen are saved first.
    GravaNota();
    db::TQuery q;
    billing_detail::Linhas(&q, {"Begin ", "KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:condicao);",
                                "Commit; ", "End; "});
    q.ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ParamByName("agente").SetAsFloat(NumeroTexto(Edit2->Text()));
    q.ParamByName("especie").SetAsFloat(NumeroTexto(Edit1->Text()));
    q.ParamByName("condicao").SetValue(condicao);
    q.ExecSQL();
    AbreTitulos();
}

std::vector<std::pair<std::string, rtl::Variant>> TF_Faturamento_Nota_Saida::DadosNovoTitulo() {
    const rtl::Variant especie(NumeroTexto(Edit1->Text()));
    const rtl::Variant especieTitulo =
        U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "SEQUENCIAL_ESPECIE_TITULO", "ID_ESPECIE_COBRANCA", "", especie);
    std::vector<std::pair<std::string, rtl::Variant>> dados = {
        {"CODIGO_CLIENTE", CampoNota("CODIGO_CLIENTE").Value()},
        {"ORIGEM", rtl::Variant("F")},
        {"SEQUENCIAL_ESPECIE_TITULO", especieTitulo},
        {"CODIGO_ESPECIE", U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                                 "SEQUENCIAL_ESPECIE_TITULO", "", especieTitulo)},
        {"CODIGO_EMPRESA", CampoNota("CODIGO_EMPRESA").Value()},
        {"CODIGO_REPRESENTANTE", rtl::Variant(NumeroTexto(Edit2->Text()))},
        {"CODIGO_EMPENHO",
         U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "CODIGO_EMPENHO", "ID_ESPECIE_COBRANCA", "", especie)},
        {"ID_ESPECIE_COBRANCA", especie},
        {"DATA_EMISSAO", CampoNota("DATA_EMISSAO").Value()}};
    if (FrigOuSoap()) {
        // The list counts its titles plus one; with no title yet it has no
        // row to say so, and the first title is the note's "-1".
        const std::string contador = Q_Titulos->IsEmpty() ? "1" : Q_Titulos->FieldByName("CONTADOR").AsString();
        dados.emplace_back("VALOR", CampoNota("VALOR_TOTAL").Value());
        dados.emplace_back("NUMERO_TITULO", rtl::Variant(CampoNota("NOTA_SAIDA").AsString() + "-" + contador));
    }
    return dados;
}

void TF_Faturamento_Nota_Saida::b_adicionar_titulosClick(rtl::TObject*) {
    if (MainTable->State() == db::dsInsert) {
        Grava();
        Altera();
    }
    ExigeAgenteEspecie();
    const auto dados = DadosNovoTitulo();
    MostraTitulo([&] { billing_detail::NovoTituloNota(*this, dados); });
}

void TF_Faturamento_Nota_Saida::b_modificar_titulosClick(rtl::TObject*) {
    if (Q_Titulos->IsEmpty()) return;
    const double empresa = Numero(Q_Titulos->FieldByName("CODIGO_EMPRESA"));
    const double chave = Numero(Q_Titulos->FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    MostraTitulo([&] { billing_detail::AlteraTituloNota(*this, empresa, chave); });
}

void TF_Faturamento_Nota_Saida::MostraTitulo(const std::function<void()>& mostra) {
    // The note's own dataset and its title list come back however the title
    // ends; after a title's error that error is the one the user sees, else
    // a failing read of the list is.
    db::TQuery* tabela = MainTable;
    rtl::TFinally volta([this, tabela] {
        MainTable = tabela;
        AbreTitulos();
    });
    mostra();
}
