// The modality form's banks whose payment forms come from the database
// (Banrisul, Safra, Sofisa, Sicoob, Sicredi): the drop-down over the
// bank's list, the inner page each code shows and, on a new modality, the
// fields each code presets and empties. What the banks share is one row per
// bank; the routines state only where a bank differs.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

// One bank: its pages, its code lists and the controls the routines switch.
struct TF_Titulo_Pagar_Detalhe_Modalidade::BancoNovo {
    // DadosBancoNovo fills this struct with a plain brace list in declaration order, so a member
    // added or moved here has to be moved in all five rows there. Neighbouring members often share
    // a type, and a swap between two lists would still compile.
    int banco;
    // The tail of the names given to a bank's tax and bar-code controls, such as "edtExercicio" +
    // "Sicoob". MostraTributoBanco rebuilds the same names to find those controls again.
    const char* sufixo;
    vcl::TPageControl* paginas;
    // Null where the bank has no such page: Safra has only the credit and slip pages, and Sofisa
    // alone has the PIX page. Code that walks the five sheets must test each one.
    vcl::TTabSheet *credito, *boleto, *codBarras, *tributo, *pix;
    vcl::TControl* favorecido;  // the payee panel the display shows and the tax page hides
    // Comma-separated form codes that choose the page in MostraCamposBanco. A null list means the
    // bank has no forms of that kind, and Em then answers false.
    const char *listaCredito, *listaBoleto, *listaTributo, *listaPix;
    vcl::TRadioGroup* leiaute;  // the layout read by the bar-code page
    // Used without a null test in MostraCamposBanco and LimpaCamposBanco, so the group must
    // already exist when a row is read for display or clearing.
    vcl::TControl* camara;      // the credit page's clearing-house group
    const char* desabilita;     // credit codes whose clearing house is fixed
    // Positions in kLinhasCredito and kLinhasBoleto. MostraCreditoBanrisul and MostraCreditoSafra
    // repeat their credit positions, 13 and 14, as literals, so a reordering of that table must
    // reach them too.
    int linhaCredito, linhaBoleto;
    // The clearing of a new modality: the credit codes it handles, the
    // previous codes keeping the slip's bar-code type, the slip and tax
    // codes' service type.
    const char *limpaCredito, *anteriores, *finalidade;
    // Component names, not captions: MontaFormasBanco creates the edit and its button under them,
    // and MostraTributoBanco looks them up to show or hide them.
    const char *editInss, *botaoInss;  // the tax page's INSS payment code
};

namespace {

// The null test comes first because several rows leave a list out, and FormaNaLista is then not
// called at all.
bool Em(const std::string& codigo, const char* lista) { return lista && FormaNaLista(codigo, lista, false); }

// Each name must be a field of the dataset. The calls in this file are made only while a row is
// being inserted, so a stored modality does not lose its values here.
void Esvazia(db::TDataSet& m, std::initializer_list<const char*> campos) {
    for (const char* c : campos) m.FieldByName(c).Clear();
}

// These lists are namespace-scope constants, so the arrays behind them last as long as the program
// and passing a list by value copies no names. This group holds the slip's bar code as well, which
// the PIX group below does not.
const std::initializer_list<const char*> kGrupoBoleto = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1",
                                                         "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                                         "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                                         "DATA_PAGAMENTO_BOLETO"};
const std::initializer_list<const char*> kGrupoFgts = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"};
// TIPO_CONTRIBUINTE belongs to this group, so the value 2 that LimpaCamposBanco presets does not
// survive on the forms that empty the group.
const std::initializer_list<const char*> kGrupoTributo = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
                                                          "TIPO_CONTRIBUINTE",      "ID_CONTRIBUINTE",
                                                          "NOME_CONTRIBUINTE",      "EXERCICIO",
                                                          "VALOR_OUTRAS_ENTIDADES"};
const std::initializer_list<const char*> kGrupoInss = {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                                       "ID_PARAMETRO_PAGAMENTO_INSS"};
// Emptied for slip and tax forms. FINALIDADE_DOC is left out on purpose of this list's use: both
// branches write the bank's own service type into it straight afterwards.
const std::initializer_list<const char*> kGrupoTransferencia = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                                                "INDICATIVO_FORMA_PAGAMENTO"};
// The supplier's account, emptied for PIX forms, where the key or the QR code takes its place.
// Banrisul's account key type is the exception, see LimpaPixBanrisul.
const std::initializer_list<const char*> kCamposBanco = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                                         "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                                         "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// What a PIX payment never carries.
const std::initializer_list<const char*> kForaDoPix = {"PIX_QRCODE",
                                                       "LINHA_DIGITAVEL_BLOCO1",
                                                       "LINHA_DIGITAVEL_BLOCO2",
                                                       "LINHA_DIGITAVEL_BLOCO3",
                                                       "LINHA_DIGITAVEL_BLOCO4",
                                                       "DATA_VENCIMENTO_BOLETO",
                                                       "DATA_PAGAMENTO_BOLETO"};

// A field holding only spaces counts as empty. This is how Banrisul's presets leave a choice
// already made alone, while the other banks' presets overwrite it.
void SeVazio(db::TDataSet& m, const char* campo, const char* valor) {
    db::TField& f = m.FieldByName(campo);
    if (rtl::Trim(f.AsString()).empty()) f.SetAsString(valor);
}

// DOC (03, 05) clears at "700", the TED codes at "018".
const char* CamaraDoCodigo(const std::string& codigo) { return codigo == "03" || codigo == "05" ? "700" : "018"; }

}  // namespace

// ---- the screen ------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasBanco() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // Every bound control made below shares the data source of DBEdit2, so the same field shown on
    // two pages stays one value in one record.
    db::TDataSource* ds = DBEdit2->DataSource();
    // The caption sits at y and the box 16 below it, so y = 4 gives a box at 20. The "lbl_" prefix
    // is a contract: PoeNaPagina and MostraTributoBanco find a caption by putting it before the
    // field's name.
    auto dbEdit = [&](TWinControl* pai, const std::string& nome, const char* campo, const char* rotulo, int x, int y, int w) {
        Make<TLabel>(this, pai, "lbl_" + nome).Caption(rotulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(ds);
        return e;
    };
    // Captions and stored values are two lines-per-item lists paired by position, so both must
    // have the same length and order.
    auto grupo = [&](TWinControl* pai, const std::string& nome, const char* titulo, const char* campo, const char* itens,
                     const char* valores, int x, int y, int w, int colunas = 3) {
        TDBRadioGroup* g = Make<TDBRadioGroup>(this, pai, nome).Get();
        g->SetCaption(titulo);
        g->Items.SetText(itens);
        g->Values.SetText(valores);
        g->Columns = colunas;
        // The height depends on the number of items and columns, so the items and the column count
        // have to be set before this line.
        g->SetBounds(x, y, w, RadioGroupHeight(g->Items.Count(), g->Columns));
        // A null field name leaves the group unbound: it shows a choice but writes nothing to the
        // record, as Sofisa's payment type does.
        if (campo) {
            g->SetDataField(campo);
            g->SetDataSource(ds);
        }
        return g;
    };
    // A box over one of the paying bank's lists: the list's code into the
    // field of the same name, its description shown.
    auto lista = [&](TWinControl* pai, const std::string& nome, db::TDataSource* fonte, const char* campo,
                     const char* descricao, int x, int y, int w) {
        TDBLookupComboBox* c = Make<TDBLookupComboBox>(this, pai, nome).Bounds(x, y, w, 21).TabStop(true);
        c->SetListSource(fonte);
        c->KeyField = campo;
        c->ListField = descricao;
        c->SetDataField(campo);
        c->SetDataSource(ds);
        return c;
    };
    // The drop-down over the bank's forms, the page control and its pages.
    auto banco = [&](TTabSheet* aba, TDBLookupComboBox*& combo, const char* nomeCombo, void (Self::*muda)(rtl::TObject*),
                     TPageControl*& pc, const char* nomePc,
                     std::initializer_list<std::tuple<TTabSheet**, const char*, const char*>> paginas) {
        Make<TLabel>(this, aba, std::string("lbl_") + nomeCombo).Caption("Forma de Lançamento").Pos(8, 4);
        // All five drop-downs read the same list source, so what they offer depends on the rows
        // that source holds and not on the tab they stand on.
        combo = lista(aba, nomeCombo, DS_ModalidadePagFor, "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", 8, 20, 360);
        combo->OnClick = rtl::Bind(this, muda);
        // These bounds are provisional, since PoeCamposNasPaginas sets the final ones at the end
        // of the build. The control stays hidden until MostraCamposBanco finds a page for the
        // record's code.
        pc = Make<TPageControl>(this, aba, nomePc).Bounds(4, 316, 780, 170);
        pc->SetVisible(false);
        // Each tuple carries the address of a form member, so this loop is what gives the page
        // members their values. Everything later in the method, DadosBancoNovo included, relies on
        // them being set.
        for (const auto& [t, n, titulo] : paginas) {
            *t = Make<TTabSheet>(this, pc, n).Caption(titulo);
            (*t)->SetPageControl(pc);
        }
    };
    const char* const codBarras = "Contas e Tributos com Código de Barras";
    banco(tabBanrisul, cmbBanrisulModalidade, "cmbBanrisulModalidade", &Self::cmbBanrisulModalidadeChange,
          pgcBanrisulTipoDocumentos, "pgcBanrisulTipoDocumentos",
          {{&tabBanrisulContaCorrente, "tabBanrisulContaCorrente", "Crédito em Conta"},
           {&tabBanrisulTT, "tabBanrisulTT", "Títulos"},
           {&tabBanrisulContasTributosComCodigoBarras, "tabBanrisulContasTributosComCodigoBarras", codBarras},
           {&tabBanrisulTributo, "tabBanrisulTributo", "Tributos"}});
    // Safra gets two pages only, so its row in DadosBancoNovo has null bar-code, tax and PIX
    // pages.
    banco(tabSafra, cmbSafraModalidade, "cmbSafraModalidade", &Self::cmbSafraModalidadeChange, pgcSafraTipoDocumentos,
          "pgcSafraTipoDocumentos",
          {{&tabSafraContaCorrente, "tabSafraContaCorrente", "DOC / TED / Crédito em Conta"},
           {&tabSafraTitulo, "tabSafraTitulo", "Liquidação de cobrança"}});
    banco(tabSofisa, cmbSofisaModalidade, "cmbSofisaModalidade", &Self::cmbSofisaModalidadeChange, pgcSofisaTipoDocumentos,
          "pgcSofisaTipoDocumentos",
          {{&tabSofisaContaCorrente, "tabSofisaContaCorrente", "Crédito em Conta"},
           {&tabSofisaTT, "tabSofisaTT", "Títulos"},
           {&tabSofisaContasTributosComCodigoBarras, "tabSofisaContasTributosComCodigoBarras", codBarras},
           {&tabSofisaTributo, "tabSofisaTributo", "Tributos"},
           {&tabSofisaPIX, "tabSofisaPIX", "PIX"}});
    banco(TbSSicoob, DBLkC_ModalidadeSicoob, "DBLkC_ModalidadeSicoob", &Self::DBLkC_ModalidadeSicoobChange, PgCSicoob,
          "PgCSicoob",
          {{&TbSCreditoCCSicoob, "TbSCreditoCCSicoob", "Crédito em Conta"},
           {&TbSDupBancariaSicoob, "TbSDupBancariaSicoob", "Liquidação de Títulos"},
           {&TbSContasTributosComCodigoBarrasSicoob, "TbSContasTributosComCodigoBarrasSicoob", codBarras},
           {&TbSTributoSicoob, "TbSTributoSicoob", "Tributos"}});
    banco(TabSicredi, LkCSicrediModalidade, "LkCSicrediModalidade", &Self::LkCSicrediModalidadeChange, PgCSicredi, "PgCSicredi",
          {{&TbSCreditoCCSicredi, "TbSCreditoCCSicredi", "Crédito em Conta"},
           {&TbSDupBancariaSicredi, "TbSDupBancariaSicredi", "Liquidação de Títulos Sicredi"},
           {&TbSContasTributosComCodigoBarrasSicredi, "TbSContasTributosComCodigoBarrasSicredi", codBarras},
           {&TbSTributoSicredi, "TbSTributoSicredi", "Tributos"}});

    // The credit pages' clearing house, service and payment indication.
    for (auto [pagina, nome] : {std::pair{tabSofisaContaCorrente, "rgpSofisaCamaraCompensacao"},
                                std::pair{TbSCreditoCCSicoob, "RdGCamaraCompensacaoSicoob"},
                                std::pair{TbSCreditoCCSicredi, "RdGCamaraCompensacaoSicredi"}})
        grupo(pagina, nome, "Câmara de Compensação", "CODIGO_COMPENSACAO", "DOC\nTED", "700\n018", 4, 4, 200);
    // Only Sofisa and Sicoob let the user choose the payment indication. Banrisul and Sicredi have
    // no such group, and for them a new credit modality simply receives "01" from
    // LimpaCamposBanco.
    for (auto [pagina, nome] : {std::pair{tabSofisaContaCorrente, "rgpSofisaIndicativoFormaPagamento"},
                                std::pair{TbSCreditoCCSicoob, "RdGIndicativoFormaPagamentoSicoob"}})
        grupo(pagina, nome, "Forma de Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
              "Débito em Conta Corrente\nDébito Empréstimo/Financiamento\nDébito Cartão de Crédito", "01\n02\n03", 210, 4, 560);
    // Safra's occurrence heads its credit page, above the service lists.
    const char* const ocorrencias = "Inclusão\nAlteração\nExclusão\nAutorização\nBloqueio\nDesbloqueio";
    const char* const valoresOcorrencia = "01\n02\n03\n04\n05\n06";
    // Safra stores its occurrence in INDICATIVO_FORMA_PAGAMENTO, the field that holds the payment
    // indication elsewhere. So "01" reads as "Inclusão" here and as "Débito em Conta Corrente" at
    // Sofisa and Sicoob.
    rgpSafraOcorrencia = grupo(tabSafraContaCorrente, "rgpSafraOcorrencia", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                               ocorrencias, valoresOcorrencia, 210, 4, 560);
    // The service lists' row: below whatever its page already carries.
    auto abaixo = [](const TWinControl* pai, int minimo) {
        // Finds the lowest bottom edge on the page plus 2, but never less than the minimum. A
        // group at Top 4 with height 60 gives 66, and one that ends at 40 leaves the minimum of
        // 50.
        for (int i = 0; i < pai->ControlCount(); ++i)
            minimo = std::max(minimo, pai->Controls(i)->Top + pai->Controls(i)->Height + 2);
        return minimo;
    };
    // Remembers where the loop puts Safra's service lists, because the clearing panel and the
    // document type are placed 46 below that row.
    int linhaSafra = 50;
    for (TTabSheet* t : {tabBanrisulContaCorrente, tabSafraContaCorrente, tabSofisaContaCorrente, TbSCreditoCCSicoob,
                         TbSCreditoCCSicredi}) {
        // The page's name ends the names of its three lists, which keeps the components of the
        // five pages apart on a form that owns them all.
        const std::string s = t->Name();
        // Measured before the lists are added, so it sees only the groups made above. A group
        // added to a credit page must be created before this loop, or the lists will not move down
        // for it.
        const int y = abaixo(t, 50);
        if (t == tabSafraContaCorrente) linhaSafra = y;
        for (const auto& [nome, rotulo, fonte, campo, descricao, x] :
             {std::tuple{"cmbFinalidadeDoc", "Tipo Serviço", DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC", 4},
              std::tuple{"cmbCompTipoServico", "Complemento", DS_CompTipoServicoPagto, "COMP_TIPO_SERVICO",
                         "DESCRICAO_COMP_TIPO_SERVICO", 210},
              std::tuple{"cmbFinalidadeTed", "Finalidade TED", DS_FinalidadeTedPagto, "FINALIDADE_TED",
                         "DESCRICAO_FINALIDADE_TED", 416}}) {
            // A row takes 37 in height: the caption at y, the box at y + 16 and 21 high. With y =
            // 50 the box ends at 87, and Safra's next row starts at 96.
            Make<TLabel>(this, t, "lbl_" + (nome + s)).Caption(rotulo).Pos(x, y);
            lista(t, nome + s, fonte, campo, descricao, x, y + 16, 200);
        }
    }
    // Banrisul: the PIX panel on the credit page, below the service lists.
    pnlBanrisulPix = Make<TPanel>(this, tabBanrisulContaCorrente, "pnlBanrisulPix").Bounds(210, 92, 560, 48);
    // The panel's fixed top of 92 fits because Banrisul's credit page is still empty when the
    // service lists are placed: they start at 50 and end at 87. A control put there before that
    // loop would push the lists down but not the panel.
    ckb_Banrisul_tipo_conta_pix = grupo(pnlBanrisulPix, "ckb_Banrisul_tipo_conta_pix", "Tipo Conta", "TIPO_CONTA",
                                        "Conta Corrente\nConta Pagamento\nPoupança", "01\n02\n03", 4, 4, 400);
    // Safra: the clearing house and the document type (in four columns, two
    // rows), the occurrence and the document type repeated on the slip page.
    pnlSafraCamaraCompensacao =
        Make<TPanel>(this, tabSafraContaCorrente, "pnlSafraCamaraCompensacao").Bounds(4, linhaSafra + 46, 200, 44);
    // Safra has clearing values of its own, "01" to "03", instead of the "700" and "018" of the
    // other banks. MostraCreditoSafra selects by position and writes the value separately, so both
    // must agree with this order.
    rgpSafraCamaraCompensacao = grupo(pnlSafraCamaraCompensacao, "rgpSafraCamaraCompensacao", "Câmara de Compensação",
                                      "CODIGO_COMPENSACAO", "DOC\nTED\nCC", "01\n02\n03", 0, 0, 200);
    const char* const documentos = "Duplicata\nNota Fiscal\nRecibo\nNFF\nBloqueto\nOutros\nNota Promissória";
    // Paired by position with the captions above. "OUT" is at index 5, the position
    // MostraCreditoSafra selects while it writes "OUT" to the record, so a new entry before it
    // would make the screen and the record disagree.
    const char* const valoresDocumento = "DUP\nNF\nREC\nNFF\nBLQ\nOUT\nNP";
    rgpSafraTipoDocumento = grupo(tabSafraContaCorrente, "rgpSafraTipoDocumento", "Tipo Documento", "TIPO_DOCUMENTO",
                                  documentos, valoresDocumento, 210, linhaSafra + 46, 560, 4);
    // Bound to the same field as the occurrence on the credit page, so a choice on one page shows
    // on the other.
    rgpSafraOcorrenciaTT = grupo(tabSafraTitulo, "rgpSafraOcorrenciaTT", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                                 ocorrencias, valoresOcorrencia, 4, 4, 560);
    // The occurrence group must already be on the slip page, because this group's top is measured
    // from what the page holds at this moment.
    rgpSafraTipoDocumentoTT = grupo(tabSafraTitulo, "rgpSafraTipoDocumentoTT", "Tipo Documento", "TIPO_DOCUMENTO", documentos,
                                    valoresDocumento, 4, abaixo(tabSafraTitulo, 50), 560, 4);
    // Sofisa's PIX page.
    ckb_Sofisa_tipo_chave_pix = grupo(tabSofisaPIX, "ckb_Sofisa_tipo_chave_pix", "Tipo Chave", "TIPO_CHAVE",
                                      "Telefone\nE-mail\nCPF/CNPJ\nChave Aleatória", "01\n02\n03\n04", 4, 4, 400);
    edt_Sofisa_chave_pix = dbEdit(tabSofisaPIX, "edt_Sofisa_chave_pix", "CHAVE_PIX", "Chave PIX", 410, 4, 360);
    // Holds the QR code text. MostraCamposBanco enables it for code "47" only, and the key type
    // and key for code "45" only.
    edt_sofisa_pix_qrcode = Make<TDBMemo>(this, tabSofisaPIX, "edt_sofisa_pix_qrcode").Bounds(410, 50, 360, 60).TabStop(true);
    edt_sofisa_pix_qrcode->SetDataField("PIX_QRCODE");
    edt_sofisa_pix_qrcode->SetDataSource(ds);
    // The one group without a field. It has a single entry, which MostraCamposBanco selects each
    // time it shows the page.
    ckb_sofisa_tipo_do_pagamento = grupo(tabSofisaPIX, "ckb_sofisa_tipo_do_pagamento", "Tipo do Pagamento", nullptr,
                                         " Crédito em Conta", "01", 4,
                                         std::max(50, ckb_Sofisa_tipo_chave_pix->Top + ckb_Sofisa_tipo_chave_pix->Height + 2), 400);

    // The tax pages: the tax fields, the exercise, the reference number and
    // the INSS payment code.
    struct PaginaTributo {
        int banco;
        TTabSheet* pagina;
        // Addresses of the form's members, so the loop below stores the created edit and button
        // where the rest of the form reads them.
        TDBEdit** codigo;
        TSpeedButton** botao;
    };
    // Safra is absent because it has no tax page. A bank added here also needs a tax page, an edit
    // name and a button name in its DadosBancoNovo row.
    const PaginaTributo tributos[] = {
        {41, tabBanrisulTributo, &edtBanrisulTributoCodPagamento, &btnBanrisulTributoCodPagamento},
        {637, tabSofisaTributo, &edtSofisaTributoCodPagamento, &btnSofisaTributoCodPagamento},
        {756, TbSTributoSicoob, &Edt_CodigoPagamentoSicoob, &SpBCodigoPagamentoSicoob},
        {748, TbSTributoSicredi, &EdtSicrediTributoCodPagamento, &SpbSicrediTributoCodPagamento},
    };
    for (const PaginaTributo& t : tributos) {
        // Must run after the pages are created, as the row copies the page pointers of that
        // moment.
        const BancoNovo b = DadosBancoNovo(t.banco);
        const std::string s = b.sufixo;
        dbEdit(t.pagina, "edtCodigoReceita" + s, "CODIGO_RECEITA_TRIBUTO", "Código Receita", 4, 4, 80);
        dbEdit(t.pagina, "edtTipoContribuinte" + s, "TIPO_CONTRIBUINTE", "Tipo Contribuinte", 90, 4, 40);
        dbEdit(t.pagina, "edtIdContribuinte" + s, "ID_CONTRIBUINTE", "Contribuinte", 136, 4, 140);
        dbEdit(t.pagina, "edtNomeContribuinte" + s, "NOME_CONTRIBUINTE", "Nome", 282, 4, 260);
        // The caption is only the starting one: MostraTributoBanco switches it, and the allowed
        // length, between month and day formats by tax code.
        dbEdit(t.pagina, "edtExercicio" + s, "EXERCICIO", "Exercício (MMAAAA)", 4, 48, 80);
        dbEdit(t.pagina, "edtOutrasEntidades" + s, "VALOR_OUTRAS_ENTIDADES", "Outras Entidades", 90, 48, 90);
        // The FGTS number and the seal also appear on the bar-code page. Those boxes have other
        // names but the same fields, so both pages edit the same values.
        dbEdit(t.pagina, "edtIdFgts" + s, "ID_FGTS", "Identificador FGTS", 186, 48, 120);
        // Found again by name in MostraTributoBanco, which shows it and its caption for code "16"
        // only.
        dbEdit(t.pagina, "edtReferencia" + s, "NUMERO_REFERENCIA_TRIBUTO", "Número Referência", 312, 48, 140);
        dbEdit(t.pagina, "edtLacreTributo" + s, "NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social", 458, 48, 140);
        dbEdit(t.pagina, "edtDigitoLacreTributo" + s, "DIGITO_LACRE_CONECT_SOCIAL", "Dígito", 604, 48, 40);
        Make<TLabel>(this, t.pagina, "lbl_cmbFinalidadeDocTributo" + s).Caption("Tipo Serviço").Pos(548, 4);
        // The name carries "Tributo" to stay apart from the list of the same kind on the credit
        // page, and both write FINALIDADE_DOC.
        lista(t.pagina, "cmbFinalidadeDocTributo" + s, DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC", 548,
              20, 200);
        *t.codigo = dbEdit(t.pagina, b.editInss, "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento", 4, 92, 60);
        *t.botao = Make<TSpeedButton>(this, t.pagina, b.botaoInss).Caption("...").Bounds(66, 108, 22, 21);
        // Read-only text next to the button, showing the description stored with the INSS code. It
        // has no "lbl_" caption and is hidden together with the code for taxes other than "16".
        TDBText* descricao = Make<TDBText>(this, t.pagina, "txtDescricaoPagamento" + s).Bounds(92, 111, 400, 17);
        descricao->SetDataField("DESCRICAO_PARAMETRO_PAG_INSS");
        descricao->SetDataSource(ds);
    }

    // The fields the tabs were first laid out with go onto their pages: the
    // payee account onto the credit page, the slip entry onto the slip page,
    // the bill's code entry onto the bills-and-taxes page, where its FGTS box
    // with the FGTS identification and the social-connectivity seal follow.
    struct PaginaCodBarras {
        int banco;
        // A null address marks a bank without a bills-and-taxes page, and the loop below stops
        // early for it.
        TcxDBCheckBox** fgts;
        const char* nomeFgts;
    };
    const PaginaCodBarras codigos[] = {{41, &cxDBCheckBox2, "cxDBCheckBox2"},
                                       {422, nullptr, nullptr},
                                       {637, &cxDBCheckBox1, "cxDBCheckBox1"},
                                       {756, &CkBPgtoFGTSSicoob, "CkBPgtoFGTSSicoob"},
                                       {748, &CkBPgtoFGTSSicredi, "CkBPgtoFGTSSicredi"}};
    // Runs last because the moved fields are stacked below what each page already carries. If it
    // ran before the groups and lists were made, the fields would land on top of them.
    for (const PaginaCodBarras& c : codigos) {
        const BancoNovo b = DadosBancoNovo(c.banco);
        std::vector<TControl*> credito;
        if (c.banco == 41) {
            // Banrisul's clearing house where the other banks' stand.
            rgpBanrisulCamaraCompensacao->SetParent(b.credito);
            // Moved to the page before the account fields are, so that it is counted among what
            // the page already carries. It ends at 44, above the service lists that start at 50.
            rgpBanrisulCamaraCompensacao->SetBounds(4, 4, 200, 40);
            // Banrisul's PIX key type and key travel with the account fields, since its PIX form,
            // code "45", uses the credit page rather than a page of its own.
            credito = {ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix};
        }
        PoeCamposNasPaginas(b.paginas, b.credito, b.boleto, std::move(credito));
        // Safra leaves here: its account and slip fields are placed, and there is no bar-code page
        // to fill.
        if (!c.fgts) continue;
        // Has to come before the FGTS box and the seal, which have fixed rows near 80. PoeNaPagina
        // starts below whatever it finds, so with those boxes present the bill's code would start
        // under them.
        PoeTributoNaPagina(c.banco, b.codBarras);
        *c.fgts = CaixaFgts(*this, b.codBarras, c.nomeFgts, 4, 84);
        const std::string s = b.sufixo;
        dbEdit(b.codBarras, "edtIdFgtsCodBarras" + s, "ID_FGTS", "Identificação do FGTS", 150, 78, 160);
        dbEdit(b.codBarras, "edtLacreCodBarras" + s, "NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social", 316, 78, 140);
        dbEdit(b.codBarras, "edtDigitoLacreCodBarras" + s, "DIGITO_LACRE_CONECT_SOCIAL", "Dígito", 462, 78, 40);
    }
}

// A tab's fields laid out before its pages go onto them, the pages below
// the payee panel: the payee account (and `Extras`) onto the credit page,
// the slip entry onto the slip page; with `Resto` whatever else the tab
// carries below the payee panel (the reader's light, the code's caption)
// goes with the slip entry.
void TF_Titulo_Pagar_Detalhe_Modalidade::PoeCamposNasPaginas(vcl::TPageControl* Paginas, vcl::TTabSheet* PaginaCredito,
                                                             vcl::TTabSheet* PaginaBoleto, std::vector<vcl::TControl*> Extras,
                                                             bool Resto) {
    using vcl::TControl;
    // The bank's tab, found through the page control's parent. Its name is the tail of several
    // component names looked up below.
    auto* aba = dynamic_cast<vcl::TTabSheet*>(Paginas->Parent());
    // The pages start at 96, and the same number is used further down as the border between what
    // stays on the tab and what may move.
    Paginas->SetBounds(4, 96, 780, kAlturaPaginas);
    // The order of this vector matters: entry 0 marks the slip entry's first row, entry 3 is the
    // bank edit and entry 4 its lookup button.
    std::vector<TControl*> boleto = ControlesBoleto(aba);
    if (auto* grade = dynamic_cast<TControl*>(FindComponent("grdCampoBoleto" + aba->Name()))) boleto.push_back(grade);
    // A slip bank edit made with the payee panel joins its buttons' row.
    TControl* bancoBoleto = boleto[3];
    // Different tops show that the edit was made elsewhere. It goes to the left edge of the
    // button's row, its caption 16 above, so that PoeNaPagina later keeps edit and button in one
    // row.
    if (bancoBoleto->Top != boleto[4]->Top) {
        if (auto* rotulo = dynamic_cast<TControl*>(FindComponent("lbl_" + bancoBoleto->Name()))) {
            rotulo->Left = 4;
            rotulo->Top = boleto[4]->Top - 16;
        }
        bancoBoleto->Left = 4;
        bancoBoleto->Top = boleto[4]->Top;
    }
    // Here too the order matters: entry 0 is the bank edit and entry 1 its lookup button, and both
    // are used by position below.
    std::vector<TControl*> credito = ControlesCredito(aba);
    // Both bank codes as wide as the slip's, their lookup buttons beside.
    for (auto [edit, botao] : {std::pair{bancoBoleto, boleto[4]}, std::pair{credito[0], credito[1]}}) {
        // The button follows the edit by 52, two more than the width, so an edit at 4 puts its
        // button at 56.
        edit->Width = 50;
        botao->Left = edit->Left + 52;
    }
    // The account edits are recognised by the field they are bound to and not by name, because
    // each bank's tab names them differently. Nothing is moved yet, which keeps the tab's indexes
    // steady during the walk.
    for (int i = 0; i < aba->ControlCount(); ++i) {
        TControl* filho = aba->Controls(i);
        auto* e = dynamic_cast<vcl::TDBEdit*>(filho);
        const bool conta = e && (e->DataField() == "CODIGO_AGENCIA_FORNECEDOR" || e->DataField() == "DIGITO_AGENCIA_FORNECEDOR" ||
                                 e->DataField() == "CONTA_CORRENTE_FORNECEDOR" || e->DataField() == "DIGITO_CONTA_FORNECEDOR");
        if (conta || filho->Name() == "txtBancoCredito" + aba->Name()) credito.push_back(filho);
        // A credit bank edit made apart from the account joins its row.
        if (conta) credito[0]->Top = credito[1]->Top = filho->Top;
    }
    credito.insert(credito.end(), Extras.begin(), Extras.end());
    // Keeps a control already gathered for the credit or slip page from being gathered a second
    // time by the loop below.
    auto em = [](const std::vector<TControl*>& v, const TControl* c) { return std::find(v.begin(), v.end(), c) != v.end(); };
    // What stood above the slip entry's rows (the reader's lights) goes
    // beside what the slip page carries, in the rows it had.
    int ocupada = 0;
    // Finds the right edge of what the slip page already shows, before anything is added to it.
    for (int i = 0; i < PaginaBoleto->ControlCount(); ++i)
        ocupada = std::max(ocupada, PaginaBoleto->Controls(i)->Left + PaginaBoleto->Controls(i)->Width);
    // Controls are collected first and moved afterwards: changing a parent during the walk would
    // take the control out of the tab's list and shift the indexes.
    std::vector<TControl*> lado;
    for (int i = 0; Resto && i < aba->ControlCount(); ++i) {
        TControl* filho = aba->Controls(i);
        const std::string nome = filho->Name();
        // A caption goes with its field.
        const bool rotulo = nome.rfind("lbl_", 0) == 0 && FindComponent(nome.substr(4));
        // Stays behind: the page control itself, whatever stands above 96 (the drop-down and the
        // payee panel), controls already gathered, and captions, which PoeNaPagina brings along
        // with their fields. The rest is split by whether it ends above the slip entry's first
        // row.
        if (filho == Paginas || filho->Top < 96 || rotulo || em(credito, filho) || em(boleto, filho)) continue;
        (filho->Top + std::max(filho->Height, 14) < boleto[0]->Top ? lado : boleto).push_back(filho);
    }
    // The top left corner of the group as a whole, so that it can be moved as a block with its
    // inner arrangement kept.
    int topo = 0, esquerda = 0;
    for (std::size_t i = 0; i < lado.size(); ++i) {
        topo = i == 0 ? lado[i]->Top : std::min(topo, lado[i]->Top);
        esquerda = i == 0 ? lado[i]->Left : std::min(esquerda, lado[i]->Left);
    }
    // Shifts the block right only as far as needed to clear the page's content by 6. With content
    // up to 564 and a block starting at 300 the shift is 270, and a block already at 600 stays
    // where it is.
    const int desvio = std::max(0, ocupada + 6 - esquerda);
    for (TControl* c : lado) {
        // The top is counted from 4 relative to the block's highest control, so a control 20 below
        // that one lands at 24.
        c->SetParent(PaginaBoleto);
        c->Top = 4 + c->Top - topo;
        c->Left += desvio;
    }
    PoeNaPagina(PaginaCredito, credito);
    // Comes after the side block has been moved, so that the slip entry is stacked under that
    // block too.
    PoeNaPagina(PaginaBoleto, boleto);
}

// The bill's code entry of a bank onto its bills-and-taxes page.
void TF_Titulo_Pagar_Detalhe_Modalidade::PoeTributoNaPagina(int Banco, vcl::TTabSheet* Pagina) {
    // A null answer means the bank has no bill entry to move, and the page is left as it is.
    const LinhaTributo* l = TributoDoBanco(Banco);
    if (!l) return;
    // The row stores pointers to members, resolved here against this form. PoeNaPagina reads the
    // name of every entry, so each of these controls must exist by now.
    std::vector<vcl::TControl*> linha = {this->*l->leiaute, this->*l->codigo,      this->*l->vencimento,
                                         this->*l->valor,   this->*l->limpaCodigo, this->*l->limpaBlocos};
    for (auto bloco : l->blocos) linha.push_back(this->*bloco);
    // The payment control is optional: it joins only if the row names one and a component with
    // that name is found.
    if (l->nomePagamento)
        if (auto* pagamento = dynamic_cast<vcl::TControl*>(FindComponent(l->nomePagamento))) linha.push_back(pagamento);
    PoeNaPagina(Pagina, linha);
}

// Controls move onto a page below what it carries, each with its caption,
// keeping their rows and closing the gaps between them.
void TF_Titulo_Pagar_Detalhe_Modalidade::PoeNaPagina(vcl::TTabSheet* Pagina, std::vector<vcl::TControl*> Controles) {
    using vcl::TControl;
    // The first free row: at least 4, otherwise 6 below the lowest control. On Banrisul's credit
    // page the PIX panel ends at 92 + 48 = 140, so the account fields start at 146.
    int base = 4;
    for (int i = 0; i < Pagina->ControlCount(); ++i)
        base = std::max(base, Pagina->Controls(i)->Top + Pagina->Controls(i)->Height + 6);
    // The count is fixed in n before the loop, because captions are appended to the same vector
    // and must not be searched for captions of their own. A caption on another parent or a hidden
    // one stays where it is.
    for (std::size_t i = 0, n = Controles.size(); i < n; ++i)
        if (auto* rotulo = dynamic_cast<TControl*>(FindComponent("lbl_" + Controles[i]->Name()));
            rotulo && rotulo->Parent() == Controles[i]->Parent() && rotulo->Visible())
            Controles.push_back(rotulo);
    // Sorting by old top makes the pass below run downwards, which the gap closing needs. Being
    // stable, it leaves controls of one row in the order they were given.
    std::stable_sort(Controles.begin(), Controles.end(),
                     [](const TControl* a, const TControl* b) { return a->Top < b->Top; });
    // The shift is what gets subtracted from every old top. With base 4 and controls at 200, 216
    // and 300, of heights 14, 21 and 21, the first goes to 4 and the second to 20. The third would
    // be at 104, but the second ends at 41, so it goes to 49.
    int deslocamento = 0, fim = base - 8;
    bool primeiro = true;
    for (TControl* c : Controles) {
        int topo = c->Top - deslocamento;
        if (primeiro) {
            deslocamento = c->Top - base;
            topo = base;
            primeiro = false;
        } else if (topo > fim + 8) {
            // The surplus is added to the shift rather than to this control alone, so the controls
            // after it in the same row get the same new top.
            deslocamento += topo - (fim + 8);
            topo = fim + 8;
        }
        c->SetParent(Pagina);
        c->Top = topo;
        // A height under 14 counts as 14, which leaves room for a line of text. The maximum keeps
        // a tall control's bottom edge when a shorter one follows in its row.
        fim = std::max(fim, topo + std::max(c->Height, 14));
    }
}

// Builds the bank's row anew on every call, because the page pointers and the controls found by
// name exist only after MontaFormasBanco has made them. The display and clearing routines take all
// bank differences from here. Any number without a case of its own gets Sicredi's row, so callers
// must pass one of the five banks.
TF_Titulo_Pagar_Detalhe_Modalidade::BancoNovo TF_Titulo_Pagar_Detalhe_Modalidade::DadosBancoNovo(int Banco) {
    // For groups that no member of the form holds. The answer is null until MontaFormasBanco has
    // created a component with that name.
    auto achado = [&](const char* nome) { return dynamic_cast<vcl::TControl*>(FindComponent(nome)); };
    switch (Banco) {
        case 41:
            // The list that shows the credit page and the one that clears a new modality are
            // separate, so a new code usually has to be added to both. Banrisul's "05", for
            // example, is only in the first. Its fixed clearing codes serve LimpaCamposBanco
            // alone, as the display has its own list in MostraCreditoBanrisul.
            return {41, "Banrisul", pgcBanrisulTipoDocumentos, tabBanrisulContaCorrente, tabBanrisulTT,
                    tabBanrisulContasTributosComCodigoBarras, tabBanrisulTributo, nullptr, PnlBanrisulFavorecido,
                    "01, 03, 05, 10, 41, 43, 45", "20, 30, 31", "16, 17, 18", nullptr, rgpBanrisulTipoLayout,
                    rgpBanrisulCamaraCompensacao, "03, 41, 43, 10", 13, 11, "01, 03, 10, 41, 43, 45",
                    "01, 10, 03, 41, 43, 45", "3", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"};
        case 422:
            // The nulls at the end are never read, because LimpaCamposBanco returns from its Safra
            // branch before it uses the service type or the previous codes.
            return {422, "Safra", pgcSafraTipoDocumentos, tabSafraContaCorrente, tabSafraTitulo, nullptr, nullptr, nullptr,
                    PnlSafraFavorecido, "CC, DOC, TED, CHQ", "CAB, COB", nullptr, nullptr, nullptr,
                    rgpSafraCamaraCompensacao, nullptr, 14, 12, "CC, DOC, TED, CHQ", nullptr, nullptr, nullptr, nullptr};
        case 637:
            // The only row with PIX codes and a PIX page, which is why MostraCamposBanco can
            // address Sofisa's PIX controls directly.
            return {637, "Sofisa", pgcSofisaTipoDocumentos, tabSofisaContaCorrente, tabSofisaTT,
                    tabSofisaContasTributosComCodigoBarras, tabSofisaTributo, tabSofisaPIX, pnlSofisaFavorecido,
                    "01, 03, 04, 05, 41, 43, 44, 50, 70", "30, 31", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27", "45, 47",
                    rgpSofisaTipoLayout, achado("rgpSofisaCamaraCompensacao"), "03, 41, 43, 44", 12, 10,
                    "01, 03, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44", "3", "edtSofisaTributoCodPagamento",
                    "btnSofisaTributoCodPagamento"};
        case 756:
            return {756, "Sicoob", PgCSicoob, TbSCreditoCCSicoob, TbSDupBancariaSicoob, TbSContasTributosComCodigoBarrasSicoob,
                    TbSTributoSicoob, nullptr, PnlFavorecidoCPF_CNPJSicoob, "01, 03, 05, 41, 43", "30, 31", "16, 17, 18",
                    nullptr, RdGTipoLayoutTributosSicoob, achado("RdGCamaraCompensacaoSicoob"), "03, 41, 43", 11, 9,
                    "01, 03, 05, 41, 43", "01, 03, 05, 41, 43", "3", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"};
        default:
            // Sicredi's service type for slips and taxes is "20", where the other banks with this
            // preset use "3".
            return {748, "Sicredi", PgCSicredi, TbSCreditoCCSicredi, TbSDupBancariaSicredi,
                    TbSContasTributosComCodigoBarrasSicredi, TbSTributoSicredi, nullptr, Pnl_FavorecidoCPF_CNPJSicredi,
                    "01, 03, 05, 10, 41, 43", "30, 31", "16, 17, 18", nullptr, RdGTipoLayoutTributosSicredi,
                    achado("RdGCamaraCompensacaoSicredi"), "03, 41", 15, 13, "01, 03, 10, 41", "01, 03, 10, 41", "20",
                    "EdtSicrediTributoCodPagamento", "SpbSicrediTributoCodPagamento"};
    }
}

// ---- the drop-downs ----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MudaFormaBanco(vcl::TDBLookupComboBox* Combo) {
    db::TQuery& m = *MainTable;
    // The drop-down writes only the code into its bound field, so the description is copied here.
    // Outside editing the record is left alone and only the screen is refreshed.
    if (Editando(m)) m.FieldByName("DESCRICAO_MODALIDADE").SetAsString(Combo->Text());
    // Refreshes the whole form, which shows the page of the new code and then, on a new row,
    // empties and presets its fields.
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange(rtl::TObject*) { MudaFormaBanco(cmbBanrisulModalidade); }
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange(rtl::TObject*) { MudaFormaBanco(cmbSafraModalidade); }
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange(rtl::TObject*) { MudaFormaBanco(cmbSofisaModalidade); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange(rtl::TObject*) { MudaFormaBanco(DBLkC_ModalidadeSicoob); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LkCSicrediModalidadeChange(rtl::TObject*) { MudaFormaBanco(LkCSicrediModalidade); }

// ---- the display -------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposBanco(int Banco) {
    // Chooses the page from the record's code and not from the drop-down, so it serves a stored
    // row and a fresh choice alike. Everything is hidden first and one page is shown at most.
    const BancoNovo b = DadosBancoNovo(Banco);
    db::TQuery& m = *MainTable;
    // Trimmed because the code is compared as text with "11", "45" and the like, where a trailing
    // space would miss.
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    // With a code that is in none of the lists, or an empty one, the page control simply stays
    // hidden.
    b.paginas->SetVisible(false);
    for (vcl::TTabSheet* t : {b.credito, b.boleto, b.codBarras, b.tributo, b.pix})
        if (t) t->SetTabVisible(false);
    // Shown again on every refresh because MostraTributoBanco hides it, and it must return when
    // the user leaves a tax form.
    if (b.favorecido) b.favorecido->SetVisible(true);
    auto mostra = [&](vcl::TTabSheet* t) {
        b.paginas->SetVisible(true);
        t->SetTabVisible(true);
        b.paginas->SetActivePage(t);
    };
    if (Em(codigo, b.listaCredito)) {
        mostra(b.credito);
        if (Banco == 41) {
            MostraCreditoBanrisul(codigo);
        } else if (Banco == 422) {
            MostraCreditoSafra(codigo);
        } else {
            // Undoes the lock a previous code may have left, before the current code decides
            // again.
            b.camara->SetEnabled(true);
            // Skipped while the supplier has no bank code: an empty or zero value does not pass
            // the test.
            if (Num(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) > 0) SaidaCredito(kLinhasCredito[b.linhaCredito]);
            if (Em(codigo, b.desabilita)) {
                b.camara->SetEnabled(false);
                // Written here for a stored row only, since LimpaCamposBanco sets the value of a
                // new one right after the display. Code "03" gives "700", and "41" gives "018".
                if (m.State() == db::dsEdit) m.FieldByName("CODIGO_COMPENSACAO").SetAsString(CamaraDoCodigo(codigo));
            } else if (Editando(m)) {
                // The code leaves the clearing house open, so a value fixed by another code must
                // not stay behind. At Sicredi this applies to "43", which its list of fixed codes
                // does not contain.
                m.FieldByName("CODIGO_COMPENSACAO").Clear();
            }
        }
    } else if (Em(codigo, b.listaBoleto)) {
        mostra(b.boleto);
        MontaGridCamposBoleto();
        const vcl::TDBEdit* bancoBoleto = this->*kLinhasBoleto[b.linhaBoleto].banco;
        // The bank edit may be missing from the row's entry, hence the pointer test before its
        // text is read.
        if (bancoBoleto && !bancoBoleto->Text().empty()) SaidaBoleto(kLinhasBoleto[b.linhaBoleto]);
        if (Banco == 422) {
            b.boleto->SetCaption("Liquidação de cobrança");
            // Fills in "OUT" only when the group shows no choice, so a document type already
            // picked survives. The credit page, in contrast, sets it on every refresh.
            if (Editando(m) && rgpSafraTipoDocumentoTT->ItemIndex() < 0) m.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
            if (Editando(m) && rgpSafraOcorrenciaTT->ItemIndex() < 0)
                m.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
        }
    } else if (b.codBarras && codigo == "11") {
        mostra(b.codBarras);
        // Only the second layout choice gives "L". The first one, no choice at all and a bank
        // without the group all give "B".
        HabilitaLayoutCodBarTributo(b.leiaute && b.leiaute->ItemIndex() == 1 ? "L" : "B");
    } else if (Em(codigo, b.listaTributo)) {
        mostra(b.tributo);
        MostraTributoBanco(b, codigo);
    } else if (Em(codigo, b.listaPix)) {
        mostra(b.pix);
        // "45" pays by key and "47" by QR code, so one set of controls is open while the other is
        // locked.
        ckb_Sofisa_tipo_chave_pix->SetEnabled(codigo == "45");
        U_KORVA::HabilitaEdicao(edt_Sofisa_chave_pix, codigo == "45");
        edt_sofisa_pix_qrcode->SetEnabled(codigo == "47");
        // The group has no field behind it, so its single entry must be selected by hand.
        ckb_sofisa_tipo_do_pagamento->SetItemIndex(0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCreditoBanrisul(const std::string& Codigo) {
    // Banrisul's credit page doubles as its PIX page, so everything is first put into the plain
    // account state and then changed for the fixed clearing codes and for "45".
    db::TQuery& m = *MainTable;
    const std::initializer_list<vcl::TControl*> pix = {pnlBanrisulPix, ckb_Banrisul_tipo_chave_pix, ckb_Banrisul_tipo_conta_pix};
    // 1 (the clearing after it still needs the key type the user had)
    V_TipoChaveBanrisul = ckb_Banrisul_tipo_chave_pix->ItemIndex();
    // Emptying TIPO_CHAVE can also reset the bound group, so its position has to be saved before
    // this line. LimpaPixBanrisul reads the saved one.
    if (m.State() == db::dsInsert) Esvazia(m, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    // 2
    rgpBanrisulCamaraCompensacao->SetEnabled(true);
    // Locked for every code first, so that leaving "45" closes the PIX controls again. Only the
    // branch for "45" reopens them.
    for (vcl::TControl* c : pix) c->SetEnabled(false);
    U_KORVA::HabilitaEdicao(edt_Banrisul_chave_pix, false);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             edtBanrisulAgenciaFornecedor, edtBanrisulBancoFornecedor, edtBanrisulDigitoAgenciaFornecedor,
             edtBanrisulContaCorrenteFornecedor, edtBanrisulDigitoContaCorrenteFornecedor})
        U_KORVA::HabilitaEdicao(c, true);
    btnBanrisulBancoFornecedor->SetEnabled(true);
    if (Num(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) > 0) SaidaCredito(kLinhasCredito[13]);
    // 3
    rgpBanrisulCamaraCompensacao->SetEnabled(!Em(Codigo, "03, 05, 41, 43, 45"));
    // 4
    if (Em(Codigo, "03, 05, 41, 43") && Editando(m)) m.FieldByName("CODIGO_COMPENSACAO").SetAsString(CamaraDoCodigo(Codigo));
    // 5
    if (Codigo == "45") {
        // The account edits opened above stay open for "45" as well, since one of the key types
        // names an account.
        for (vcl::TControl* c : pix) c->SetEnabled(true);
        U_KORVA::HabilitaEdicao(edt_Banrisul_chave_pix, true);
        rgpBanrisulCamaraCompensacao->SetEnabled(false);
        // PIX has a clearing value of its own, "009", which CamaraDoCodigo does not give. The
        // group was locked just before, so the code is the only source of the value.
        if (Editando(m)) m.FieldByName("CODIGO_COMPENSACAO").SetAsString("009");
    }
    // 6
    ckb_Banrisul_tipo_chave_pixClick(ckb_Banrisul_tipo_chave_pix);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCreditoSafra(const std::string& Codigo) {
    db::TQuery& m = *MainTable;
    // On a new cheque the clearing house stays empty after this, because the branch for "CHQ"
    // writes none.
    if (m.State() == db::dsInsert) Esvazia(m, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    pnlSafraCamaraCompensacao->SetVisible(Codigo != "CHQ");
    if (Codigo == "CHQ") {
        tabSafraContaCorrente->SetCaption("Cheque Administrativo");
    } else {
        tabSafraContaCorrente->SetCaption("DOC / TED / Crédito em Conta");
        // Any code other than "DOC" and "TED" selects the third entry, "CC". The same three-way
        // choice is repeated below for the stored value and must be kept in step with it.
        rgpSafraCamaraCompensacao->SetItemIndex(Codigo == "DOC" ? 0 : Codigo == "TED" ? 1 : 2);
        rgpSafraCamaraCompensacao->SetEnabled(false);
        // The group is locked, so what it shows must reach the record itself.
        if (Editando(m)) m.FieldByName("CODIGO_COMPENSACAO").SetAsString(Codigo == "DOC" ? "01" : Codigo == "TED" ? "02" : "03");
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             edtSafraBancoFornecedor, edtSafraAgenciaFornecedor, edtSafraDigitoAgenciaFornecedor,
             edtSafraContaCorrenteFornecedor, edtSafraDigitoContaCorrenteFornecedor})
        U_KORVA::HabilitaEdicao(c, true);
    btnSafraBancoFornecedor->SetEnabled(true);
    if (Num(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) > 0) SaidaCredito(kLinhasCredito[14]);
    // Positions in the lists made by MontaFormasBanco, matching the "OUT" and "01" written below.
    rgpSafraTipoDocumento->SetItemIndex(5);  // "Outros"
    rgpSafraOcorrencia->SetItemIndex(0);     // "Inclusão"
    // Both values are set again on every refresh while the row is being edited. When it is only
    // being viewed, the groups change but the record does not.
    if (Editando(m)) {
        m.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
        m.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
    }
}

// Works by component name, so the banks' tax pages share this routine as long as MontaFormasBanco
// uses the same names and suffix.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTributoBanco(const BancoNovo& b, const std::string& Codigo) {
    const std::string s = b.sufixo;
    auto ctl = [&](const std::string& nome) { return dynamic_cast<vcl::TControl*>(FindComponent(nome)); };
    // Only the federal tax (16) carries its reference number and INSS code.
    for (const std::string& n : {std::string("lbl_") + b.editInss, std::string(b.editInss), std::string(b.botaoInss),
                                 "txtDescricaoPagamento" + s, "lbl_edtReferencia" + s, "edtReferencia" + s})
        if (vcl::TControl* c = ctl(n)) c->SetVisible(Codigo == "16");
    // Undoes what MostraCamposBanco did a moment earlier, so this call has to come after the panel
    // is shown.
    if (b.favorecido) b.favorecido->SetVisible(false);
    // Codes "16" and "18" take a full date, DDMMAAAA, with 8 characters. The other taxes take
    // month and year, MMAAAA, with 6, and caption and length must change together.
    const bool dia = Codigo == "16" || Codigo == "18";
    if (auto* l = dynamic_cast<vcl::TLabel*>(ctl("lbl_edtExercicio" + s)))
        l->SetCaption(dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
    if (auto* e = dynamic_cast<vcl::TDBEdit*>(ctl("edtExercicio" + s))) e->MaxLength = dia ? 8 : 6;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposBanrisul() { MostraCamposBanco(41); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposSafra() { MostraCamposBanco(422); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposSofisa() { MostraCamposBanco(637); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposSicoob() { MostraCamposBanco(756); }
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposSicredi() { MostraCamposBanco(748); }

// ---- the clearing of a new modality ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaEntradaBoleto(const BancoNovo& b, bool Tipo) {
    const LinhaBoleto& l = kLinhasBoleto[b.linhaBoleto];
    // A row may have no code edit, and the labels below may be missing too, so each pointer is
    // tested before use.
    if (vcl::TEdit* e = this->*l.codigo) e->SetText("");
    // The bank and type captions are dropped only when the slip's bar-code type goes as well.
    // Otherwise they still describe the value kept in the record.
    if (Tipo)
        for (vcl::TLabel* r : {this->*l.rotuloBanco, this->*l.rotuloTipo})
            if (r) r->SetCaption("");
    // Closes the query whatever `Tipo` says, so it does not stay open on the previous slip.
    Q_Grid->Close();
}

// Runs after the bank's display routine in each refresh and has the last word on the fields and
// locks of a new row. What a form does not use is emptied first and the presets are written
// afterwards, because several fields belong to both.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposBanco(int Banco) {
    db::TQuery& m = *MainTable;
    // A stored row being edited keeps all its values when its form changes or the screen is
    // refreshed.
    if (m.State() != db::dsInsert) return;
    const BancoNovo b = DadosBancoNovo(Banco);
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    // A form change keeps the person type an earlier refresh took from the supplier.
    PessoaFisicaSemTipo(m);
    // Lasts only where the tax group is not emptied afterwards: on tax and PIX forms and on "11".
    // The credit and slip branches clear it again through `tributosEInss`.
    m.FieldByName("TIPO_CONTRIBUINTE").SetAsInteger(2);
    // A zero left as the bank code is turned into an empty field, so the record does not name a
    // bank 0.
    if (m.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString() == "0") m.FieldByName("CODIGO_BANCO_FORNECEDOR").Clear();
    auto tributosEInss = [&] {
        Esvazia(m, kGrupoFgts);
        Esvazia(m, kGrupoTributo);
        Esvazia(m, kGrupoInss);
    };
    if (Banco == 422) {
        // Written before the form is looked at, so a new Safra row has both values even when its
        // code is in neither list.
        m.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
        m.FieldByName("TIPO_DOCUMENTO").SetAsString("OUT");
        if (Em(codigo, b.limpaCredito)) {
            // The clearing house is not in these lists because MostraCreditoSafra has just written
            // it for this code.
            Esvazia(m, kGrupoBoleto);
            Esvazia(m, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
            tributosEInss();
            LimpaEntradaBoleto(b, false);
            V_ModalidadePagamento = codigo;
        } else if (Em(codigo, b.listaBoleto)) {
            Esvazia(m, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
            tributosEInss();
            Esvazia(m, kGrupoBoleto);
            // Done by hand instead of through LimpaEntradaBoleto, so the typed slip code and the
            // grid's query are left as they are and only the two captions go.
            const LinhaBoleto& l = kLinhasBoleto[b.linhaBoleto];
            for (vcl::TLabel* r : {this->*l.rotuloBanco, this->*l.rotuloTipo})
                if (r) r->SetCaption("");
            V_ModalidadePagamento = codigo;
        }
        // The rest must not run for Safra, whose row has no service type and no list of previous
        // codes.
        return;
    }
    if (Em(codigo, b.limpaCredito)) {
        Esvazia(m, kGrupoBoleto);
        Esvazia(m, {"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
        tributosEInss();
        // Coming from a code outside the credit list drops the slip's bar-code type.
        const bool semTipo = !V_ModalidadePagamento.empty() && !Em(V_ModalidadePagamento, b.anteriores);
        // At Sicoob, coming from slip "30" drops the type and coming from "01" keeps it. With no
        // previous code, as on a fresh form, it is kept too.
        if (semTipo) Esvazia(m, {"ID_TIPO_CODBAR"});
        LimpaEntradaBoleto(b, semTipo);
        // Unlocked first, then locked again below if the code fixes the clearing house.
        b.camara->SetEnabled(true);
        // Banrisul keeps the services already chosen.
        for (auto [campo, valor] : {std::pair{"FINALIDADE_TED", "5"}, std::pair{"FINALIDADE_DOC", "20"},
                                    std::pair{"COMP_TIPO_SERVICO", "01"}})
            if (Banco == 41)
                SeVazio(m, campo, valor);
            else
                m.FieldByName(campo).SetAsString(valor);
        // Emptied a few lines above together with the slip's fields and set again here, so a
        // credit form always starts from "01".
        m.FieldByName("INDICATIVO_FORMA_PAGAMENTO").SetAsString("01");
        if (Em(codigo, b.desabilita)) {
            b.camara->SetEnabled(false);
            // This is where a new row gets its clearing house. Of the codes that fix it, "03"
            // alone gives "700", and the others give "018".
            m.FieldByName("CODIGO_COMPENSACAO").SetAsString(codigo == "03" ? "700" : "018");
        } else {
            m.FieldByName("CODIGO_COMPENSACAO").Clear();
        }
        // Updated after the test on the previous code, which needs the old value. On the next
        // refresh the current code counts as the previous one.
        V_ModalidadePagamento = codigo;
        // Comes last because it replaces the clearing house that was just emptied for "45", a code
        // outside Banrisul's fixed list.
        if (Banco == 41 && codigo == "45") LimpaPixBanrisul();
    } else if (Em(codigo, b.listaBoleto)) {
        // Unlike the tax branch, this one keeps ID_TIPO_CODBAR, which belongs to the slip.
        Esvazia(m, kGrupoTransferencia);
        tributosEInss();
        Esvazia(m, kGrupoBoleto);
        m.FieldByName("FINALIDADE_DOC").SetAsString(b.finalidade);
        V_ModalidadePagamento = codigo;
    } else if (Em(codigo, b.listaTributo)) {
        Esvazia(m, kGrupoTransferencia);
        Esvazia(m, kGrupoBoleto);
        Esvazia(m, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        // The slip's type has just been emptied, so its captions must go too, hence `true`.
        LimpaEntradaBoleto(b, true);
        // The reference number and the INSS code are hidden for every tax but "16", so they are
        // emptied here and no unseen value is stored. The other tax fields keep what the user has
        // typed.
        if (codigo != "16") {
            Esvazia(m, {"NUMERO_REFERENCIA_TRIBUTO"});
            Esvazia(m, kGrupoInss);
        }
        m.FieldByName("FINALIDADE_DOC").SetAsString(b.finalidade);
        V_ModalidadePagamento = codigo;
    } else if (Em(codigo, b.listaPix)) {
        // Only Sofisa gets here, since the other rows have no PIX list. Banrisul's PIX form is a
        // credit code and goes through LimpaPixBanrisul.
        Esvazia(m, kCamposBanco);
        Esvazia(m, {"TIPO_CHAVE", "CHAVE_PIX"});
        Esvazia(m, kForaDoPix);
    }
}

// Relies on MostraCreditoBanrisul having saved the key type in this same refresh, because the
// record's own TIPO_CHAVE is already empty by now.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaPixBanrisul() {
    db::TQuery& m = *MainTable;
    // "Dados Bancários" (the fifth key type) keeps the account it names.
    if (V_TipoChaveBanrisul < 4) {
        // The test above also catches -1, no key type chosen, so the account goes in that case as
        // well.
        Esvazia(m, kCamposBanco);
        Esvazia(m, {"TIPO_CHAVE", "CHAVE_PIX"});
    } else {
        // The display routine emptied the key type on this new row, so the choice the user had
        // made is put back.
        m.FieldByName("TIPO_CHAVE").SetAsString("05");
    }
    Esvazia(m, kForaDoPix);
    // The PIX transfer clears at "009" alone.
    m.FieldByName("CODIGO_COMPENSACAO").SetAsString("009");
    // The general credit branch has just unlocked the group, since "45" is not among Banrisul's
    // fixed clearing codes.
    rgpBanrisulCamaraCompensacao->SetEnabled(false);
    // Placed after the emptying, so that nothing this call puts into the record is cleared again.
    ChavePixDoFornecedor(m);
    // Called by hand because the key type may have changed in code since the display ran it.
    ckb_Banrisul_tipo_chave_pixClick(ckb_Banrisul_tipo_chave_pix);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposBanrisul() { LimpaCamposBanco(41); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSafra() { LimpaCamposBanco(422); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSofisa() { LimpaCamposBanco(637); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSicoob() { LimpaCamposBanco(756); }
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSicredi() { LimpaCamposBanco(748); }
