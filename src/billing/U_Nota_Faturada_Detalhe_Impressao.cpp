// The bank-slip dialog of the invoiced-notes screen: its notes list, the
// bank filter, the proposed first slip number and the text-printer print
// through the bank's own routine. The laser print lives in its own source.
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"

#include <string>

#include "billing/U_nota_faturada_Impressao.h"
#include "billing/detail/Dialogos.h"
#include "boundary/U_Impressao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/NumEdit.h"
#include "foundation/TituloAberto.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;

TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace nf_boletos {

namespace {
// The customer's collection address field when it has a collection street.
std::string Cobranca(const std::string& campo, const std::string& comum) {
    // DECODE takes two NULLs as equal, which a plain "= NULL" would not. The street alone decides
    // for each field built here: a customer with a collection street but no collection CEP gets an
    // empty CEP, not the main one.
    return "DECODE(CLI.ENDERECO_COBRANCA, NULL, " + comum + ", " + campo + ")";
}
// Both SQL texts below join this same expression, so street and number come from one address and
// are never mixed.
const std::string kEnderecoCobranca =
    Cobranca("CLI.ENDERECO_COBRANCA || ' ' || CLI.NUMERO_COBRANCA", "CLI.ENDERECO || ' ' || CLI.NUMERO");
const std::string kCepCobranca = Cobranca("CLI.CEP_COBRANCA", "CLI.CEP");
}  // namespace

// The notes of a loading list with an open collection title, one row per
// note and bank; the meat-trader variant matches the note's customer
// instead of the title's.
void TextoNotas(db::TSQLStrings& s, bool dovozeda) {
    const std::string& cobranca = kCepCobranca;
    // DISTINCT folds a note's titles only when every column agrees. A note with one title 'G' and
    // another 'I' at the same bank still shows two rows, since SITUACAO differs.
    s.Add("SELECT DISTINCT TR.CODIGO_BANCO, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.VALOR_TOTAL,");
    s.Add("       NS.DATA_EMISSAO, CLI.CGC, CLI.INSCRICAO_ESTADUAL, CLI.RAZAO_SOCIAL,");
    s.Add("       " + kEnderecoCobranca + " ENDERECO,");
    s.Add("       " + cobranca + " CEP, CID.DESCRICAO CIDADE, CID.UF,");
    s.Add("       DECODE(TR.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', NULL) SITUACAO,");
    // The customer's own daily rate applies when UTILIZA_MORA_DIARIA is 1, otherwise the
    // collection kind's. It is stored as a percentage and returned as a fraction: 2 becomes 0.02.
    s.Add("       DECODE(CLI.UTILIZA_MORA_DIARIA, 1, CLI.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100 MORA,");
    // Counts over the whole loading list, not over this note: its orders whose representative
    // belongs to the same entity as the customer and has a commission type of composition 'R'.
    // Every row of one list therefore shows the same count, 0 when there is none.
    s.Add("       (SELECT COUNT(*)");
    s.Add("          FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE RP, KORVA_FIN.TIPO_COMISSAO TC");
    s.Add("         WHERE P.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO");
    s.Add("           AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    s.Add("           AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE");
    s.Add("           AND RP.ID_ENTIDADE = C.ID_ENTIDADE");
    s.Add("           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO");
    s.Add("           AND TC.COMPOSICAO = 'R') DOVOZEDA,");
    s.Add(std::string("       R.DISTRIBUIR") + (dovozeda ? ", NS.SEQUENCIAL_CATEGORIA_PEDIDO" : ""));
    s.Add("  FROM KORVA_MAT.NOTA_SAIDA NS");
    s.Add("  JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO");
    s.Add("  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO");
    s.Add("  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER");
    // As an inner join this also filters: a note whose order has a collection kind of another type
    // than 'CO' does not appear at all.
    s.Add("  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = PED.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'");
    // The customer chosen here feeds the row's CNPJ, name, address, city and daily rate, so the
    // variant changes all of them together.
    s.Add(std::string("  JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = ") +
          (dovozeda ? "NS.CODIGO_CLIENTE" : "TR.CODIGO_CLIENTE"));
    // The city is found through the chosen CEP and so follows the collection address too. The LEFT
    // JOIN keeps a note whose CEP is null or not registered, with empty CIDADE and UF.
    s.Add("  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = " + cobranca);
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CP.CODIGO_CIDADE");
    s.Add("  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO");
    s.Add(" WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio");
    s.Add("   AND " + foundation::SqlTituloAberto("TR"));
    // The order matters beyond the display: SelecionaNotas leaves `banco` with the bank of the
    // last row, that is, of the highest note number.
    s.Add(" ORDER BY NS.NOTA_SAIDA");
}

// The text-printer slips: every open collection title of the chosen notes'
// orders (the caller appends the note condition and the order).
void TextoBoletos(db::TSQLStrings& s) {
    const std::string& cep = kCepCobranca;
    // The first slip number is a constant column, repeated on each row, so that the bank's routine
    // can read it from the dataset it receives.
    s.Add("SELECT DISTINCT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,");
    s.Add("       titulo_receber.SEQUENCIAL_TITULO_RECEBER, titulo_receber.DATA_EMISSAO, titulo_receber.NUMERO_TITULO, titulo_receber.NUMERO_TITULO_BANCO,");
    // With 'O' the slip shows the original due date; any other value, null included, shows the
    // current one.
    s.Add("       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', titulo_receber.DATA_VENCIMENTO_ORIGINAL, titulo_receber.DATA_VENCIMENTO) DATA_VENCIMENTO,");
    // A null index counts as 1, and index 1 multiplies by 1, so :data_base matters only for
    // index-linked titles. A title of 100 with an index worth 1.05 on the base date gives VALOR
    // 105, and a DESCONTO of 10 then gives VALOR_DESCONTO 10.50. The discount is rounded to cents,
    // VALOR is not.
    s.Add("       titulo_receber.VALOR * DECODE(NVL(titulo_receber.CODIGO_INDICE, 1), 1, 1, KORVA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base)) VALOR,");
    s.Add("       ROUND(titulo_receber.VALOR * DECODE(NVL(titulo_receber.CODIGO_INDICE, 1), 1, 1, KORVA_FIN.VALOR_INDICE(titulo_receber.CODIGO_INDICE, :data_base))");
    s.Add("             * titulo_receber.DESCONTO / 100, 2) VALOR_DESCONTO,");
    s.Add("       titulo_receber.DATA_DESCONTO, titulo_receber.MORA_DIARIA, EMP.CODIGO_EMPRESA, EMP.CGC CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA,");
    s.Add("       CLI.RAZAO_SOCIAL, KORVA.FORMATA_CNPJ(CLI.CGC) CNPJ_CLIENTE,");
    s.Add("       CLI.ENDERECO || ' ' || CLI.NUMERO || ' - ' || CLI.BAIRRO ENDERECO_BAIRRO_CLIENTE,");
    s.Add("       'CEP: ' || " + cep + " || ' - ' || CID.DESCRICAO CEP_CIDADE_CLIENTE,");
    s.Add("       " + kEnderecoCobranca + " ENDERECO,");
    s.Add("       " + Cobranca("CLI.BAIRRO_COBRANCA", "CLI.BAIRRO") + " BAIRRO, " + cep + " CEP,");
    s.Add("       CLI.RAZAO_SOCIAL || ' - ' || CLI.CGC NOME_CGC_CLIENTE,");
    s.Add("       CLI.CODIGO_CLIENTE || '/' || PED.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,");
    s.Add("       CID.UF, PED.CODIGO_REPRESENTANTE, CLI.CODIGO_CLIENTE, CID.DESCRICAO CIDADE,");
    s.Add("       E.VALOR_MINIMO VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,");
    s.Add("       DECODE(CLI.UTILIZA_MORA_DIARIA, 1, CLI.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100 MORA");
    // The aliases nota_saida and titulo_receber are part of the contract with B_ImprimirClick,
    // which names them in the condition and the order it appends. Renaming them here alone would
    // make the final SQL invalid.
    s.Add("  FROM KORVA_MAT.NOTA_SAIDA nota_saida");
    s.Add("  JOIN KORVA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = nota_saida.SEQUENCIAL_PEDIDO");
    s.Add("  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO");
    s.Add("  JOIN KORVA_FIN.TITULO_RECEBER titulo_receber");
    s.Add("    ON titulo_receber.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER");
    s.Add("  JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = PED.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'");
    s.Add("  JOIN KORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = titulo_receber.CODIGO_CLIENTE");
    s.Add("  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = titulo_receber.CODIGO_EMPRESA");
    s.Add("  LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = " + cep);
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CP.CODIGO_CIDADE");
    // WHERE must stay the last clause of this text, because the caller continues it with "and" and
    // the note condition.
    s.Add(" WHERE " + foundation::SqlTituloAberto("titulo_receber"));
    // The bank chosen is the order's collection kind's, whatever bank the
    // title itself names.
    s.Add("   AND (:banco = 0 OR E.CODIGO_BANCO = :banco)");
}

// Makes a query on the "Data_Base" connection with `dono` as its owner and one SQL line per
// string. It only sets the text: binding the parameters and opening are left to the code that uses
// the query.
db::TQuery* Consulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// Two lines of business share the meat-plant rules: the chosen notes go to a key list in the
// database instead of a text list, and the first slip number must fit in 11 digits. The comparison
// is exact, so case and spaces count.
bool LinhaFrigorifico(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }

}  // namespace nf_boletos

// Builds the queries first, then the controls that show them, and last the events. Nothing is
// opened here: AbreBoletos opens the notes list once it has set the company and the loading list.
TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Faturada_Detalhe_Impressao");
    SetCaption("Detalhe Nota Faturada");
    // Room inside the frame for the grid and its 370 under the fields, and
    // for "Selecionar Todos" whole beside the slip numbers.
    ClientWidth = 780;
    ClientHeight = 460;
    Position = poScreenCenter;
    ClearOnFree(F_Nota_Faturada_Detalhe_Impressao);
    // The base dialog's own two buttons are hidden, since this one acts through the three buttons
    // made below.
    B_OK->SetVisible(false);
    B_Cancela->SetVisible(false);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Size(70, 26);
    B_Imprimir = Make<TSpeedButton>(this, ToolBar1, "B_Imprimir").Caption("&Imprimir").Size(80, 26);
    B_ImpressaoLaser =
        Make<TSpeedButton>(this, ToolBar1, "B_ImpressaoLaser").Caption("Impressão a &Laser").Size(120, 26);

    // Must come before the data source, which takes Q_Nota as its dataset two lines below.
    CriaConsultas();
    DS_Nota = Make<db::TDataSource>(this, "DS_Nota");
    DS_Nota->SetDataSet(Q_Nota);

    Label1 = Make<TLabel>(this, this, "Label1").Caption("Banco").Pos(8, 44);
    CurrencyEdit1 = billing_detail::EditInteiro(this, this, "CurrencyEdit1", 8, 60, 60, false);
    b_banco = Make<TSpeedButton>(this, this, "b_banco").Hint("Pesquisa Bancos").ShowHint(true).Caption("...").Bounds(
        70, 60, 22, 21);
    Label_Banco = Make<TLabel>(this, this, "Label_Banco").Caption("<Todos>").Pos(98, 64);
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Data Base").Pos(300, 44);
    DedureDateTimeEdit1 = Make<TcxDateEdit>(this, this, "DedureDateTimeEdit1").Bounds(300, 60, 110, 21).TabStop(true);
    Label3 = Make<TLabel>(this, this, "Label3").Caption("Nro. 1º Boleto").Pos(420, 44);
    boleto_1 = billing_detail::EditInteiro(this, this, "boleto_1", 420, 60, 110, false);
    Label4 = Make<TLabel>(this, this, "Label4").Caption("Confirme Nro. 1º Boleto").Pos(540, 44);
    boleto_2 = billing_detail::EditInteiro(this, this, "boleto_2", 540, 60, 110, false);
    CheckBox1 = Make<TCheckBox>(this, this, "CheckBox1").Caption("Selecionar Todos").Bounds(656, 62, 120, 17);

    // Starting at 90 and 370 high, the grid ends exactly at the client height of 460. Its columns
    // add up to 725 of the 780 width, which leaves 55 for the row indicator and the lines; widen a
    // column only within that.
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Bounds(0, 90, 780, 370);
    DBGrid1->SetDataSource(DS_Nota);
    // dgMultiSelect is what lets SelectedRows hold several notes; the choice of slips to print
    // depends on it.
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgMultiSelect});
    DBGrid1->ReadOnly = true;
    // Every title and a customer's masked CNPJ whole; the name gives up the
    // room, so that every column stays inside the window.
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"CODIGO_BANCO", "Banco", 45},
             {"NOTA_SAIDA", "Nota Fiscal", 80},
             {"DATA_EMISSAO", "Data Emissão", 90},
             {"VALOR_TOTAL", "Valor Total", 90},
             {"CGC", "CNPJ", 130},
             {"RAZAO_SOCIAL", "Razão Social", 186},
             {"SITUACAO", "Situação Título", 104}})
        DBGrid1->Columns.Add(campo, titulo, largura);

    RDprint = Make<rdprint::TRDprint>(this, "RDprint");
    gbBoleto = U_EdocImpressaoBoleto::NovoBoleto(this);

    // OnCreate runs after this constructor, when the queries already hold their texts for
    // FormCreate to copy.
    OnCreate = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::FormCreate);
    OnShow = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::FormShow);
    CurrencyEdit1->OnExit = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit);
    CurrencyEdit1->OnKeyDown = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1KeyDown);
    b_banco->OnClick = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick);
    CheckBox1->OnClick = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click);
    B_Sair->OnClick = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::B_SairClick);
    B_Imprimir->OnClick = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImprimirClick);
    B_ImpressaoLaser->OnClick = rtl::Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick);
    // The field objects are looked up after each opening, and the cast skips a missing or
    // non-numeric VALOR_TOTAL instead of failing. A value of 1234.5 is shown with a thousands
    // separator and two decimals.
    Q_Nota->AfterOpen = [](db::TDataSet& ds) {
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField("VALOR_TOTAL"))) f->DisplayFormat = "###,###,##0.00";
    };
    // Copies the handler, so it has to follow the assignment above; placed before it, it would
    // copy an empty one.
    Q_NotaDovozeda->AfterOpen = Q_Nota->AfterOpen;
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() = default;

// Called once, by the constructor. It gives the queries their texts and opens none of them.
void TF_Nota_Faturada_Detalhe_Impressao::CriaConsultas() {
    Q_Nota = Make<db::TQuery>(this, "Q_Nota");
    Q_Nota->SetDatabaseName("Data_Base");
    nf_boletos::TextoNotas(Q_Nota->SQL(), false);
    Q_NotaDovozeda = Make<db::TQuery>(this, "Q_NotaDovozeda");
    Q_NotaDovozeda->SetDatabaseName("Data_Base");
    nf_boletos::TextoNotas(Q_NotaDovozeda->SQL(), true);
    Q_Impressao_Boleto = Make<db::TQuery>(this, "Q_Impressao_Boleto");
    Q_Impressao_Boleto->SetDatabaseName("Data_Base");
    nf_boletos::TextoBoletos(Q_Impressao_Boleto->SQL());
    // FormCreate reads Q_Impressao_Boleto_Laser, so that query has to exist before the form's
    // OnCreate runs.
    CriaConsultaLaser();

    Q_Parametros = nf_boletos::Consulta(this, "Q_Parametros",
                            {"SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO",
                             "  FROM KORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :codigo_empresa"});
    Q_ParametrosFinanceiro =
        nf_boletos::Consulta(this, "Q_ParametrosFinanceiro",
                 {"SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX",
                  "  FROM KORVA_FIN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // With billing method E the slips of companies 1 and 2 carry the payee
    // data of companies 3 and 4.
    Q_DadosCedente = nf_boletos::Consulta(
        this, "Q_DadosCedente",
        {"SELECT RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF",
         "  FROM KORVA_FIS.EMPRESA",
         " WHERE CODIGO_EMPRESA = DECODE((SELECT MAX(CALCULO_FATURAMENTO) FROM KORVA.CONFIG_KORVA), 'METODO_E',",
         "                               DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA), :EMPRESA)"});
    // Turns two accounts into one row. Each half of the UNION ALL fills five columns and leaves
    // the other five NULL, and MAX ignores NULLs: the rows (123, NULL) and (NULL, 456) become 123
    // and 456. Without a GROUP BY the result is one row even when neither account is found, with
    // all columns null. The halves match by position, so a new column needs its place in both.
    Q_AgenciaBoleto = nf_boletos::Consulta(
        this, "Q_AgenciaBoleto",
        {"SELECT MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,",
         "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,",
         "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT,",
         "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,",
         "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,",
         "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,",
         "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,",
         "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE",
         "  FROM (SELECT AG.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, AG.DIGITO DIGITO_AGENCIA_DEFAULT,",
         "               CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT, CC.DIGITO DIGITO_CONTA_DEFAULT,",
         "               CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT, NULL CODIGO_AGENCIA_CORRESPONDENTE,",
         "               NULL DIGITO_AGENCIA_CORRESPONDENTE, NULL NUMERO_CONTA_CORRESPONDENTE,",
         "               NULL DIGITO_CONTA_CORRESPONDENTE, NULL PREFIXO_BOLETO_CORRESPONDENTE",
         "          FROM KORVA_FIN.CONTA_CORRENTE CC",
         "          LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
         "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
         "        UNION ALL",
         "        SELECT NULL, NULL, NULL, NULL, NULL, AG.CODIGO_AGENCIA, AG.DIGITO, CC.NUMERO_CONTA, CC.DIGITO,",
         "               CC.PREFIXO_BOLETO",
         "          FROM KORVA_FIN.CONTA_CORRENTE CC",
         "          LEFT JOIN KORVA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
         "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)"});
    // The account's note wins over the bank's. The NOT EXISTS repeats the first half's test, so
    // the bank's text is read only when the account's is blank, and the two never come together. A
    // change to one test must be made in the other.
    Q_Observacao_Banco = nf_boletos::Consulta(
        this, "Q_Observacao_Banco",
        {"SELECT CC.OBSERVACAO_BOLETO", "  FROM KORVA_FIN.CONTA_CORRENTE CC",
         " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
         "   AND KORVA.RETIRA_ESPACOS_ENTER(CC.OBSERVACAO_BOLETO) IS NOT NULL", " UNION ALL",
         "SELECT B.OBSERVACAO_BOLETO", "  FROM KORVA_FIN.BANCO B", " WHERE B.CODIGO_BANCO = :BANCO",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CONTA_CORRENTE C2",
         "                    WHERE C2.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
         "                      AND KORVA.RETIRA_ESPACOS_ENTER(C2.OBSERVACAO_BOLETO) IS NOT NULL)"});
    // Only whether a row comes back matters. The first half looks at the price tables of the
    // loading list's orders and runs only with :nota = 'F'; the second looks at the titles tied to
    // one note. In both a null index counts as 1, which means not index-linked.
    Q_Indice = nf_boletos::Consulta(this, "Q_Indice",
                        {"SELECT 1 INDEXADO", "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.TABELA_PRECO T",
                         " WHERE :nota = 'F'", "   AND P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
                         "   AND T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO",
                         "   AND NVL(T.CODIGO_INDICE, 1) <> 1", " UNION",
                         "SELECT 1", "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_FIN.TITULO_RECEBER TR",
                         " WHERE RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                         "   AND TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
                         "   AND NVL(TR.CODIGO_INDICE, 1) <> 1"});
    // The latest number is that of the highest title key, not the highest number. If title 50 has
    // 00000000900 and title 51 has 00000000120, the answer is 00000000120. Bank numbers of any
    // other length than 11 are passed over.
    Q_SequenciaBoleto =
        nf_boletos::Consulta(this, "Q_SequenciaBoleto",
                 {"SELECT NUMERO_TITULO_BANCO", "  FROM KORVA_FIN.TITULO_RECEBER",
                  " WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT MAX(SEQUENCIAL_TITULO_RECEBER)",
                  "                                      FROM KORVA_FIN.TITULO_RECEBER",
                  "                                     WHERE LENGTH(NUMERO_TITULO_BANCO) = 11)"});
}

// Keeps the two slip texts as they were built. Each print starts again from its copy, because the
// query itself ends up with the condition of the notes last chosen.
void TF_Nota_Faturada_Detalhe_Impressao::FormCreate(rtl::TObject*) {
    sql_impressao_boleto = Q_Impressao_Boleto->SQL().Text();
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
}

// Relies on AbreBoletos having set Empresa and opened the notes list before ShowModal. It reads
// the billing settings, chooses between laser and text printer, selects all the notes and proposes
// the first slip number.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow(rtl::TObject*) {
    Metodo_Faturamento = rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO"));
    Calculo_Mora = rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_mora"));
    Calculo_Multa = rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_multa"));

    const double empresa = Empresa != 0 ? Empresa : U_KORVA::RetornaEmpresa().AsFloat();
    const rtl::Variant laser = U_KORVA::RetornaCampo("KORVA_FIN.PARAMETROS", "IMPRIME_BOLETO_LASER", "CODIGO_EMPRESA",
                                                     "", rtl::Variant(empresa));
    // A null setting counts as 0, the text-printer case, in which the slip number fields are open
    // for typing.
    const int imprimeLaser = laser.IsNull() ? 0 : int(laser.AsFloat());
    // With 1 the laser button appears and the text print is disabled, so a company set to laser
    // cannot use the bank's routine.
    B_ImpressaoLaser->SetVisible(imprimeLaser == 1);
    B_Imprimir->SetEnabled(imprimeLaser != 1);
    RamoAtividade = U_KORVA::RetornaRamoAtividade(empresa);

    // Goes through the data source, as the other methods do, so the code works on whatever dataset
    // the grid is showing.
    db::TDataSet& notas = *DS_Nota->DataSet();
    if (notas.Active()) {
        DBGrid1->SelectedRows.SelectAll();
        notas.First();
        // The bank field starts with the first row's bank, which limits the print to that bank
        // until the user changes it. An empty list gives 0, which stands for all banks.
        CurrencyEdit1->SetValue(notas.IsEmpty() ? 0 : notas.FieldByName("CODIGO_BANCO").AsFloat());
        // Setting the value by code does not fire OnExit, so the handler is called directly to
        // bring the bank's name up to date.
        CurrencyEdit1Exit(CurrencyEdit1);
    }

    // The laser print numbers its slips itself; the text printer proposes
    // the number after the latest full-length bank number, and without one
    // the user types the first number.
    long double proposto = 0;
    bool propoe = false;
    if (imprimeLaser == 0) {
        Q_SequenciaBoleto->Close();
        Q_SequenciaBoleto->Open();
        double ultimo = 0;
        // A latest number that is not numeric counts as no number at all. The emptiness test comes
        // first, so the field is not read from an empty result.
        propoe = !Q_SequenciaBoleto->IsEmpty() &&
                 rtl::TryStrToFloat(rtl::Trim(Q_SequenciaBoleto->FieldByName("NUMERO_TITULO_BANCO").AsString()), ultimo);
        // "00000012345" is read as 12345 and proposes 12346. When nothing was read the sum is 1,
        // but `propoe` is then false and the fields get 0 instead.
        proposto = static_cast<long double>(ultimo) + 1;
        Q_SequenciaBoleto->Close();
    }
    // Both fields get the same proposal, so an accepted number already passes the confirmation in
    // B_ImprimirClick. A 0 is refused there, which obliges the user to type the number twice.
    for (TNumEdit* e : {boleto_1, boleto_2}) {
        e->SetEnabled(imprimeLaser == 0);
        e->Color = imprimeLaser == 0 ? vcl::clWindow : vcl::clBtnFace;
        e->SetValue(propoe ? proposto : 0);
    }
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(rtl::TObject*) {
    billing_detail::MostraNomeBanco(*CurrencyEdit1, *Label_Banco);
}

// F3 in the bank field does the same as the "..." button, going through its click so that there is
// a single search path.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) b_banco->Click();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(rtl::TObject*) {
    billing_detail::PesquisaBanco(*CurrencyEdit1, *Label_Banco);
}

// It selects every row; it never clears the selection.
void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(rtl::TObject*) { DBGrid1->SelectedRows.SelectAll(); }

void TF_Nota_Faturada_Detalhe_Impressao::B_SairClick(rtl::TObject*) { Close(); }

// Walks the whole list and moves its cursor to the end, since each row must be current to be
// tested as selected. It only adds to the lists, so the caller must empty clausula_in and key list
// 0 first; otherwise the notes of an earlier click would be printed again. With notes 101 and 103
// selected, clausula_in becomes "101,103" and the result is " nota_saida.sequencial_nota_saida in
// (101,103) ".
std::string TF_Nota_Faturada_Detalhe_Impressao::SelecionaNotas(const std::string& Coluna) {
    const bool frig = nf_boletos::LinhaFrigorifico(RamoAtividade);
    db::TDataSet& notas = *DS_Nota->DataSet();
    for (notas.First(); !notas.Eof(); notas.Next()) {
        if (DBGrid1->SelectedRows.CurrentRowSelected()) {
            const double nota = notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
            if (frig) {
                U_KORVA::InsereClausulaIn(0, rtl::Variant(nota));
            } else {
                // The comma goes before every number but the first. A note shown on two rows can
                // enter twice, which does not change what an IN list matches.
                if (!clausula_in.empty()) clausula_in += ",";
                clausula_in += rtl::FloatToStr(nota);
            }
        }
        // Every row, selected or not: the list's last row chooses the bank.
        banco = notas.FieldByName("CODIGO_BANCO").AsFloat();
    }
    return " " + Coluna + " in (" + ListaNotas() + ") ";
}

// Must test the line of business exactly as SelecionaNotas does, since only one of the two lists
// has been filled.
std::string TF_Nota_Faturada_Detalhe_Impressao::ListaNotas() const {
    // With no note selected the key list is empty and the subquery gives no rows, so the condition
    // matches nothing, as "in (NULL)" does in the other case.
    if (nf_boletos::LinhaFrigorifico(RamoAtividade)) return " SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0";
    // No note chosen names none: an empty list would not be valid SQL.
    return clausula_in.empty() ? std::string("NULL") : clausula_in;
}

void TF_Nota_Faturada_Detalhe_Impressao::PreparaConsulta(db::TQuery& q, const std::string& sql,
                                                         const std::string& juncao, const std::string& Coluna,
                                                         const std::string& ordem) {
    // Runs before anything else because it fills the lists the condition refers to and sets
    // `banco`, which B_ImprimirClick needs right after this call.
    const std::string condicao = SelecionaNotas(Coluna);
    q.Close();
    // Starts again from the base text. Adding to the query's current text would pile up the
    // conditions of successive prints and place a new one after the old ORDER BY.
    q.SQL().SetText(sql);
    // The condition already begins with a space, so "and" can be joined to it directly.
    q.SQL().Add(juncao + condicao);
    q.SQL().Add(ordem);
    // A 0 turns the bank filter off, through the ":banco = 0" part of the SQL.
    q.ParamByName("banco").SetAsFloat(double(CurrencyEdit1->Value()));
    const rtl::TDateTime base = DedureDateTimeEdit1->Date();
    // An empty date field reads as 0 and is bound as NULL rather than as the calendar's zero day.
    if (double(base) != 0)
        q.ParamByName("data_base").SetAsDateTime(base);
    else
        q.ParamByName("data_base").SetAsVariant(rtl::Variant());
}

// Checks the two slip numbers, prepares the query for the selected notes and hands it to the print
// routine registered for the bank. The lists are emptied before the checks, so an attempt that
// stops halfway leaves no notes behind for the next one.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImprimirClick(rtl::TObject*) {
    clausula_in.clear();
    U_KORVA::LimpaClausulaIn(0);
    const long double primeiro = boleto_1->Value();
    if (primeiro == 0) billing_detail::Recusa("Digite o número do primeiro boleto!", vcl::mtError);
    // On a mismatch both fields are cleared, so the number has to be typed twice again. Abort
    // raises VCL's silent exception, which ends the click with no second message and before the
    // query is touched.
    if (primeiro != boleto_2->Value()) {
        vcl::MessageDlg("Número do boleto não confere! Digite novamente!", vcl::mtWarning, {vcl::mbOK}, 0);
        boleto_1->SetValue(0);
        boleto_2->SetValue(0);
        if (boleto_1->CanFocus()) boleto_1->SetFocus();
        rtl::Abort();
    }
    // The format pads to 11 digits but never cuts: 123 becomes "00000000123" and passes, while
    // 123456789012 stays 12 characters long and is refused.
    if (nf_boletos::LinhaFrigorifico(RamoAtividade) && rtl::Length(rtl::FormatFloat("00000000000", double(primeiro))) != 11)
        billing_detail::Recusa("Número de Boleto inválido!", vcl::mtError);

    db::TQuery& q = *Q_Impressao_Boleto;
    PreparaConsulta(q, sql_impressao_boleto, "and", "nota_saida.sequencial_nota_saida",
                    " order by titulo_receber.numero_titulo ");
    // PreparaConsulta binds only the bank and the base date, so the first number is bound here.
    // The query is not opened in this method: the routine receives it closed, with its text and
    // parameters ready.
    q.ParamByName("numero_primeiro_boleto").SetAsFloat(double(primeiro));

    try {
        // `banco` was set from the notes list during PreparaConsulta, so this lookup cannot move
        // above it. The bank's record names the routine to run.
        const rtl::Variant rotina = U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_BANCO",
                                                          "", rtl::Variant(banco));
        using TRotinaBoleto = void (*)(db::TQuery**, rdprint::TRDprint**);
        // The routine is found by name at run time, so the compiler cannot check its signature. It
        // must match TRotinaBoleto exactly, including the double pointers.
        TRotinaBoleto imprime = U_Impressao::LocalizaRotina<TRotinaBoleto>(rtl::Trim(rtl::VarToStr(rotina)));
        // The routine receives the addresses of these local copies, so if it changed a pointer,
        // the form's own members would stay as they were.
        db::TQuery* boletos = Q_Impressao_Boleto;
        rdprint::TRDprint* impressora = RDprint;
        imprime(&boletos, &impressora);
    } catch (const ErroCarregandoDll&) {
        vcl::Application->MessageBox("Não foi possível executar a impressão de boletos do banco", "Erro na impressão",
                                     48);
    }
    // Reads the list again so that the title situation shown reflects the print. This also happens
    // after the loading error caught above; any other exception leaves the method before it.
    DS_Nota->DataSet()->Close();
    DS_Nota->DataSet()->Open();
}

namespace nf_boletos {

// The invoiced-notes screen's "&Boleto": the dialog for the loading list's
// notes of the note's company; a base date only when an index-linked price
// or title asks for one.
void AbreBoletos(TF_Nota_Faturada&, double Empresa, bool Dovozeda, double Romaneio, rtl::TDateTime DataServidor) {
    // The holder frees the dialog when the function ends, by an exception too, so none of its
    // state passes to the next opening.
    rtl::TFreeOnExit<TF_Nota_Faturada_Detalhe_Impressao> tela(
        vcl::CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(vcl::Application, F_Nota_Faturada_Detalhe_Impressao));
    tela->Empresa = Empresa;
    // Only the text changes place: the grid, the data source and the AfterOpen format stay tied to
    // Q_Nota. It must come before the parameter is bound and the query opened.
    if (Dovozeda) tela->Q_Nota->SQL().SetText(tela->Q_NotaDovozeda->SQL().Text());
    tela->Q_Nota->ParamByName("romaneio").SetAsFloat(Romaneio);
    tela->Q_Nota->Open();
    db::TQuery& indice = *tela->Q_Indice;
    indice.ParamByName("sequencial_romaneio").SetAsFloat(Romaneio);
    // 'F' switches on the half that looks at the price tables of this loading list; the other half
    // is asked about note 0.
    indice.ParamByName("nota").SetAsString("F");
    indice.ParamByName("sequencial_nota_saida").SetAsFloat(0);
    indice.Open();
    const bool indexado = !indice.IsEmpty();
    indice.Close();
    // When nothing is index-linked the date stays empty and locked, and PreparaConsulta then binds
    // it as NULL. Otherwise it starts with the server's date and the user may change it.
    tela->DedureDateTimeEdit1->SetEnabled(indexado);
    if (indexado) tela->DedureDateTimeEdit1->SetDate(DataServidor);
    // Everything FormShow reads has to be in place by this point: the company and the open notes
    // list.
    tela->ShowModal();
}

}  // namespace nf_boletos

// A const at namespace scope has internal linkage by default; this declaration gives it external
// linkage, so other sources can refer to it.
extern const bool U_Nota_Faturada_Detalhe_Impressao_Registrado;
// Initializing this constant plugs AbreBoletos into the invoiced-notes screen's hook at program
// start. The comma operator makes the assignment first and then yields true, so the value itself
// says nothing about success.
const bool U_Nota_Faturada_Detalhe_Impressao_Registrado =
    (U_nota_faturada::ImprimeBoletos = &nf_boletos::AbreBoletos, true);
