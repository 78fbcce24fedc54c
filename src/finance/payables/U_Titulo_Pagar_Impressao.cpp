// The browse's prints: the list report of the titles on screen and the
// cheque request of the titles selected in the grid.
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Currency.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using rpt::NovoCampo;
using rpt::NovoElemento;
using rpt::NovoRotulo;
using vcl::Make;

namespace {

// One entry drives a whole column of the listing: its heading, its detail field and, when Valor is
// true, its total. Array order is print order, and Largura also decides where the next column
// starts.
struct ColunaLista {
    const char* Titulo;
    const char* Campo;
    double Largura;
    bool Valor;
};
// The amount columns hold millions, in bold in the total.
const ColunaLista kColunasLista[] = {
    {"Emp.", "CODIGO_EMPRESA", 28, false},        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 44, false},
    {"Esp.", "CODIGO_ESPECIE", 28, false},        {"Número", "NUMERO_TITULO", 60, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 136, false}, {"Emissão", "DATA_EMISSAO", 62, false},
    {"Vencimento", "DATA_VENCIMENTO", 62, false}, {"Vr. Original", "VALOR", 72, true},
    {"Vr. Aberto", "VALOR_ABERTO", 72, true},     {"Vr. Atualizado", "VALOR_ATUALIZADO", 76, true},
    {"Vr.Pago", "VALOR_PAGO", 72, true}};
// Shared by the detail amounts and the totals, so both print with the same two decimals.
const char* const kFormatoTotal = "##,##0.00";

std::string Marca(bool marcado, const char* texto) { return std::string(marcado ? "[X] " : "[  ] ") + texto; }

}  // namespace

// Builds the report layout in code, with the form as owner of the components. It has to run before
// B_PrintClick, which fills in the labels kept here in members.
void TF_Titulo_Pagar::MontaRelatorio() {
    ppDBPipeline1 = Make<rpt::TppBDEPipeline>(this, "ppDBPipeline1");
    ppDBPipeline1->SetDataSource(DS_TituloPagar);
    auto& r = *(ppRelatorio = Make<rpt::TppReport>(this, "ppRelatorio"));
    r.DataPipeline = ppDBPipeline1;
    r.Title = "Listagem de Títulos a Pagar";
    r.Page.SetMargins(rpt::MmToUnits(6.35));  // A4 portrait
    // Read after SetMargins because the printable width depends on the margins; the heading labels
    // and the page number are placed from it.
    const double largura = r.Page.PrintableWidth();

    auto* cabecalho = new rpt::TppHeaderBand(this, &r);
    cabecalho->Height = 96;
    ppImageLogo = new rpt::TppImage(this);
    ppImageLogo->SetBand(cabecalho);
    ppImageLogo->Width = 110;
    ppImageLogo->Height = 50;
    ppImageLogo->Stretch = true;
    ppImageLogo->MaintainAspectRatio = true;
    NovoRotulo(this, cabecalho, 120, 0, largura - 120, "Listagem de Títulos a Pagar", 12)->Height = 20;
    // The array holds the addresses of the four member pointers, so the loop can create each label
    // and store it in its member. They start at 120, 210, 300 and 390, each 88 wide, leaving a gap
    // of 2. B_PrintClick gives them their captions.
    rpt::TppLabel** marcas[] = {&ppCheckAbertos, &ppCheckLiquidados, &ppCheckVencidos, &ppCheckPagFor};
    for (int i = 0; i < 4; ++i) *marcas[i] = NovoElemento<rpt::TppLabel>(this, cabecalho, 120 + i * 90, 22, 88, 8);
    NovoRotulo(this, cabecalho, 120, 40, 62, "Empresa:");
    ppLabelEmpresa = NovoElemento<rpt::TppLabel>(this, cabecalho, 184, 40, largura - 184, 8);

    auto* detalhe = new rpt::TppDetailBand(this, &r);
    detalhe->Height = 13;
    auto* resumo = new rpt::TppSummaryBand(this, &r);
    resumo->Height = 18;
    NovoRotulo(this, resumo, 0, 2, 60, "Total");
    double x = 0;
    // x is the running left edge shared by heading, field and total: the first columns start at 0,
    // 28, 72 and 100. Each element is 2 narrower than its column so that neighbours don't touch.
    for (const ColunaLista& c : kColunasLista) {
        NovoRotulo(this, cabecalho, x, 78, c.Largura - 2, c.Titulo, 7);
        auto* campo = NovoCampo(this, detalhe, x, 0, c.Largura - 2, c.Campo, c.Valor ? kFormatoTotal : "", 7);
        if (c.Valor) {
            campo->Alignment = vcl::taRightJustify;
            auto* total = NovoElemento<rpt::TppLabel>(this, resumo, x, 2, c.Largura - 2, 7, true);
            total->Alignment = vcl::taRightJustify;
            // This name is the link to B_PrintClick, which finds the label again with
            // FindComponent. The prefix, and the form as owner, must stay the same in both places.
            total->SetName(std::string("ppTotal_") + c.Campo);
        }
        x += c.Largura;
    }

    auto* rodape = new rpt::TppFooterBand(this, &r);
    rodape->Height = 20;
    NovoElemento<rpt::TppLabel>(this, rodape, 0, 4, 150, 7)->SetCaption("KORVA - Sistemas Corporativos");
    auto* emissao = NovoElemento<rpt::TppSystemVariable>(this, rodape, 160, 4, 170, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "mm/dd/yyyy h:nn:ss";
    emissao->Text = "Emissão: ";
    ppLabelUsuario = NovoElemento<rpt::TppLabel>(this, rodape, 340, 4, 160, 7);
    auto* pagina = NovoElemento<rpt::TppSystemVariable>(this, rodape, largura - 90, 4, 90, 7);
    pagina->VarType = rpt::svPageNoDesc;
    // The logo is loaded when printing starts, not while the layout is being built.
    r.BeforePrint = rtl::Bind(this, &TF_Titulo_Pagar::ppRelatorioBeforePrint);
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint(rtl::TObject*) { foundation_detail::CarregaLogotipo(ppImageLogo); }

// Refreshes the header captions, adds up the amount columns by walking the browse's own query,
// then shows the preview. The walk moves the grid's record, so the controls are disabled and the
// position is restored afterwards.
void TF_Titulo_Pagar::B_PrintClick(rtl::TObject*) {
    db::TQuery& q = *Q_TituloPagar;
    if (!q.Active()) return;
    ppCheckAbertos->SetCaption(Marca(CheckBox1->Checked(), "Abertos"));
    ppCheckLiquidados->SetCaption(Marca(CheckBox2->Checked(), "Liquidados"));
    ppCheckVencidos->SetCaption(Marca(CheckBox3->Checked(), "Vencidos"));
    ppCheckPagFor->SetCaption(Marca(CheckBox4->Checked(), "PagFor"));
    ppLabelEmpresa->SetCaption(Combo_Empresa->Text());
    ppLabelUsuario->SetCaption("Usuário: " + U_KORVA::RetornaUsuario());

    // The totals of the summary, in cents, over every title listed.
    q.DisableControls();
    db::TBookmark marca = q.GetBookmark();
    // Runs parallel to kColunasLista, so index i is the same column in both; the slots of columns
    // without Valor stay at zero and are not used.
    std::vector<rtl::Currency> totais(std::size(kColunasLista));
    // Adding in Currency avoids the drift of binary fractions: in double, 0.1 plus 0.2 is not
    // exactly 0.3, and over a long list that could reach the printed cents.
    for (q.First(); !q.Eof(); q.Next())
        for (size_t i = 0; i < std::size(kColunasLista); ++i)
            if (kColunasLista[i].Valor) totais[i] += rtl::Currency(payables_detail::Num(q.FieldByName(kColunasLista[i].Campo).Value()));
    // The position is restored when the bookmark still points at a row, since the loop has left
    // the query at its end.
    if (q.BookmarkValid(marca)) q.GotoBookmark(marca);
    // An amount column whose label is not found, or is not a TppLabel, is passed over without an
    // error.
    for (size_t i = 0; i < std::size(kColunasLista); ++i)
        if (kColunasLista[i].Valor)
            if (auto* t = dynamic_cast<rpt::TppLabel*>(FindComponent(std::string("ppTotal_") + kColunasLista[i].Campo)))
                t->SetCaption(rtl::FormatCurr(kFormatoTotal, totais[i]));
    ppRelatorio->Reset();
    // The controls are enabled by the callback and not here, because the report reads this same
    // query through DS_TituloPagar and would scroll the grid with it. The lambda's reference is to
    // the query object itself, not to a local of this method, so it stays valid after the method
    // returns.
    U_Preview::MostraRelatorio(this, ppRelatorio, [&q] { q.EnableControls(); });
}

// Collects the keys of the selected titles, hands them to the cheque request form and then sets
// PEDIDO_CHEQUE on those titles. With a closed query or no selected row it does nothing.
void TF_Titulo_Pagar::B_SolicitacaoChequeClick(rtl::TObject*) {
    db::TQuery& q = *Q_TituloPagar;
    if (!q.Active() || DBGrid1->SelectedRows.Count() == 0) return;
    // The keys are copied out first, since reading each selected row means moving the query to it;
    // printing and update then work from the list, whatever the current record is.
    std::vector<double> chaves;
    db::TBookmark marca = q.GetBookmark();
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        q.GotoBookmark(DBGrid1->SelectedRows[i]);
        chaves.push_back(payables_detail::Num(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()));
    }
    if (q.BookmarkValid(marca)) q.GotoBookmark(marca);

    std::string lista;
    // The "0" format writes a key as plain digits: 1201 and 1202 give "1201, 1202". At least one
    // row is selected here, so the IN list in the update is not empty.
    for (double c : chaves) lista += (lista.empty() ? "" : ", ") + rtl::FormatFloat("0", c);
    // The titles are marked as requested even when the print system fails.
    auto marcaPedido = [&] {
        payables_detail::Executa({"UPDATE /*PRG #4043*/ KORVA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1",
                                  " WHERE SEQUENCIAL_TITULO_PAGAR IN (" + lista + ")"});
    };
    auto* f = vcl::CreateForm<TF_Relatorio_Solicitacao_Cheque>(this, F_Relatorio_Solicitacao_Cheque);
    // Three outcomes follow: true releases the form and marks the titles, false releases it and
    // leaves them unmarked, and an exception releases it, marks them and goes on to the caller.
    bool impresso = false;
    try {
        impresso = f->Imprime(chaves);
    } catch (...) {
        f->Release();
        marcaPedido();
        // A bare throw passes on the same exception, so the user still learns that printing
        // failed.
        throw;
    }
    f->Release();
    if (impresso) marcaPedido();
}
