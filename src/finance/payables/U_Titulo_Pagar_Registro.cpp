// The record rules of a payable title on the browse's query: the defaults
// of a new title, the checks before it is saved, what follows an edit or a
// save, and the rules of deletion.
#include <string>

#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/NotaEntrada.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;

namespace {

using rtl::Variant;

// Shorthand for the field of the current record; it returns a reference, so a SetValue through it
// writes to the dataset itself.
db::TField& C(db::TDataSet& d, const char* nome) { return d.FieldByName(nome); }

// The legal name of a company, "" when there is none.
Variant RazaoSocialEmpresa(const Variant& empresa) {
    return U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa);
}

// A species by its key: code and description.
void DefineEspecie(db::TDataSet& d, const Variant& sequencial) {
    auto e = Abre({"SELECT /*PRG #4043*/ CODIGO_ESPECIE, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO",
                   " WHERE SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL"},
                  {{"SEQUENCIAL", sequencial}});
    // An unknown key changes nothing, so a species set earlier by Q_TituloPagarAfterInsert stays
    // in place.
    if (e->IsEmpty()) return;
    // Key, code and description are set together. The code matters as much as the key, because
    // Q_TituloPagarBeforePost looks the key up again from CODIGO_ESPECIE.
    C(d, "SEQUENCIAL_ESPECIE_TITULO").SetValue(sequencial);
    C(d, "CODIGO_ESPECIE").SetValue(e->FieldByName("CODIGO_ESPECIE").Value());
    C(d, "DESCRICAO_ESPECIE_TITULO").SetValue(e->FieldByName("DESCRICAO").Value());
}

// The title of the inbound note the inbound invoice detail is editing.
void DefaultsNotaEntrada(db::TDataSet& d, db::TQuery& nota) {
    // Called late in Q_TituloPagarAfterInsert, so the values written here replace the general
    // defaults, such as the company, the origin "D" and the zero VALOR.
    C(d, "SEQUENCIAL_NOTA_ENTRADA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    C(d, "CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    // The title takes the note's supplier when there is one, otherwise its client; the two codes
    // are not both copied.
    if (!nota.FieldByName("CODIGO_FORNECEDOR").IsNull())
        C(d, "CODIGO_FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    else
        C(d, "CODIGO_CLIENTE").SetValue(nota.FieldByName("CODIGO_CLIENTE").Value());
    // With "M" in place of "D" the emission date window for titles of origin "D" no longer
    // applies, and Q_TituloPagarBeforeDelete counts the title among those that belong to another
    // screen.
    C(d, "ORIGEM").SetAsString("M");
    C(d, "VALOR").SetValue(nota.FieldByName("VALOR_TOTAL").Value());
    const db::TField& numero = nota.FieldByName("NOTA_ENTRADA");
    C(d, "NUMERO_TITULO").SetAsString(numero.AsString());
    // A null number gives an empty text here; converting it through AsFloat would give "0".
    C(d, "NUMERO_TITULO_BANCO").SetAsString(numero.IsNull() ? std::string() : rtl::FloatToStr(numero.AsFloat()));

    // The species: the entry category's, the company's default, or the one
    // coded as the note's species.
    Variant especie = Valor({"SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"},
                            {{"CATEGORIA", nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    // Each source is tried when the one before gave nothing: first the category of the note, then
    // the default of the note's company, and last the note's own ESPECIE code.
    if (especie.IsNullOrEmpty())
        especie = Valor({"SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_DEFAULT FROM KORVA_MAT.PARAMETRO_MATERIAIS",
                         " WHERE CODIGO_EMPRESA = :EMPRESA"},
                        {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}});
    if (!especie.IsNullOrEmpty()) {
        DefineEspecie(d, especie);
    } else {
        Variant porCodigo = Valor({"SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_TITULO",
                                   " WHERE CODIGO_ESPECIE = :ESPECIE"},
                                  {{"ESPECIE", nota.FieldByName("ESPECIE").Value()}});
        if (!porCodigo.IsNullOrEmpty()) C(d, "SEQUENCIAL_ESPECIE_TITULO").SetValue(porCodigo);
    }
    C(d, "RAZAO_SOCIAL_FORNECEDOR")
        .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "",
                                        nota.FieldByName("CODIGO_FORNECEDOR").Value()));
}

// The audit text of the title: "Chave: ...; Emissao: ...", for a change with
// its collection place, for a deletion after its number.
std::string TextoAuditoria(db::TDataSet& d, bool exclusao) {
    // A null date becomes an empty text, not the zero date that AsDateTime would yield.
    auto data = [&](const char* c) { return C(d, c).IsNull() ? std::string() : rtl::DateToStr(C(d, c).AsDateTime()); };
    std::string t = exclusao ? "Número: " + C(d, "NUMERO_TITULO").AsString() + "; " : "";
    // For title 812 without a settlement date the text starts "Chave: 812; Emissao: " and has
    // nothing between "Baixa: " and the next semicolon. Labels stay even when their value is
    // empty, so the layout of the text is constant.
    t += "Chave: " + C(d, "SEQUENCIAL_TITULO_PAGAR").AsString() + "; Emissao: " + data("DATA_EMISSAO") +
         "; Vencimento: " + data("DATA_VENCIMENTO") +
         "; Valor: " + rtl::FormatFloat("###,###,##0.00", C(d, "VALOR").AsFloat()) + "; Baixa: " + data("DATA_BAIXA") +
         "; Valor Pago: " + C(d, "VALOR_PAGO").AsString();
    if (!exclusao) t += "; Local de cobrança: " + C(d, "CODIGO_EMPRESA_LOCAL").AsString();
    return t;
}

}  // namespace

// Days back that the emission date of a title of origin "D" may go. The conversion to int drops
// any fraction, so 7.9 counts as 7, and callers treat zero or less as no limit. It is read from
// the database on each call, so a changed parameter takes effect at once.
int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    return int(Num(Valor({"SELECT /*PRG #4043*/ VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL",
                          " WHERE NOME = 'p$dias_emissao_titulo_avulso'"})));
}

// True while a new title of origin "D" is being inserted and a day limit is set. The two tests on
// the record come first, so the parameter is not queried for other titles. Copy counts from 1, and
// an empty origin gives an empty text and therefore false.
bool TF_Titulo_Pagar::habilitarDataEmissao() {
    db::TQuery& q = *Q_TituloPagar;
    return q.State() == db::dsInsert && rtl::Copy(C(q, "ORIGEM").AsString(), 1, 1) == "D" &&
           DiasEmissaoTituloAvulso() > 0;
}

// ---- the defaults of a new title -----------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::TDataSet& d) {
    // The key is drawn when the insert starts, not at the post, so BeforePost and the edit screen
    // can use it while the row is not yet stored.
    C(d, "SEQUENCIAL_TITULO_PAGAR").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR"));

    const Variant atual = U_KORVA::RetornaEmpresa();
    const double escolhida = Num(Combo_Empresa->KeyValue());
    // The company chosen in the browse wins over the user's current one: with 3 in the combo and 1
    // current the title gets 3, and with nothing chosen it gets 1.
    const Variant empresa = escolhida != 0 ? Variant(escolhida) : atual;
    C(d, "CODIGO_EMPRESA").SetValue(empresa);
    C(d, "RAZAO_SOCIAL_EMPRESA").SetValue(RazaoSocialEmpresa(empresa));

    // The collection place follows the user's current company, not the one chosen in the combo.
    // When that company has no place configured, it becomes the place itself.
    Variant local = Valor({"SELECT /*PRG #4043*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KORVA_FIN.PARAMETROS",
                           " WHERE CODIGO_EMPRESA = :EMPRESA"},
                          {{"EMPRESA", atual}});
    if (local.IsNullOrEmpty()) local = atual;
    C(d, "CODIGO_EMPRESA_LOCAL").SetValue(local);
    C(d, "RAZAO_SOCIAL_LOCAL").SetValue(RazaoSocialEmpresa(local));

    C(d, "CODIGO_USUARIO").SetAsFloat(double(U_KORVA::RetornaCodigoUsuario()));
    // Provisional: DefaultsNotaEntrada changes it to "M" when the title comes from an inbound
    // note.
    C(d, "ORIGEM").SetAsString("D");
    C(d, "USUARIO_CRIACAO").SetAsString(U_KORVA::RetornaUsuario());
    C(d, "MODALIDADE_PAGAMENTO").SetAsString("00");

    // The amounts begin at zero and not null. This must come before DefaultsNotaEntrada, which
    // puts the note's total into VALOR.
    for (const char* z : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        C(d, z).SetAsFloat(0);
    // The two fields are one setting in two forms, code and sign; Q_TituloPagarBeforePost works
    // the code out again from the sign.
    C(d, "TIPO_DESCONTO").SetAsString("P");
    C(d, "DESC_TIPO_DESCONTO").SetAsString("%");

    // The user's first allowed species: DUP, then TIT, then any other.
    auto especie = Abre({"SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE FROM (",
                         "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE,",
                         "       DECODE(E.CODIGO_ESPECIE, 'DUP', 1, 'TIT', 2, 3) ORDEM",
                         "  FROM KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.ESPECIE_TITULO_USUARIO EU",
                         " WHERE EU.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO",
                         "   AND EU.USUARIO = UPPER(TRIM(:USUARIO))",
                         " ORDER BY ORDEM, E.CODIGO_ESPECIE) WHERE ROWNUM = 1"},
                        {{"USUARIO", Variant(U_KORVA::RetornaUsuario())}});
    // The ordering sits in an inner query because Oracle assigns ROWNUM before it sorts; in a
    // single query the first row would be an arbitrary one. A user allowed TIT and ABC gets TIT,
    // rank 2 against 3. A user with no allowed species starts with the species fields blank.
    if (!especie->IsEmpty()) {
        C(d, "SEQUENCIAL_ESPECIE_TITULO").SetValue(especie->FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value());
        C(d, "CODIGO_ESPECIE").SetValue(especie->FieldByName("CODIGO_ESPECIE").Value());
        C(d, "DESCRICAO_ESPECIE_TITULO")
            .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                            especie->FieldByName("CODIGO_ESPECIE").Value()));
    }

    auto moeda = Abre({"SELECT /*PRG #4043*/ E.CODIGO_INDICE, I.DESCRICAO FROM KORVA_FIS.EMPRESA E, KORVA_FIN.INDICE I",
                       " WHERE E.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_INDICE(+) = E.CODIGO_INDICE"},
                      {{"EMPRESA", empresa}});
    // The outer join returns the company's index code even when INDICE has no such row; the
    // description is then null.
    if (!moeda->IsEmpty()) {
        C(d, "CODIGO_INDICE").SetValue(moeda->FieldByName("CODIGO_INDICE").Value());
        C(d, "DESCRICAO_INDICE").SetValue(moeda->FieldByName("DESCRICAO").Value());
    }

    // Both pointers are tested because the note's detail screen may be absent, or present without
    // a current note. The block comes after the general defaults so that the note's values win.
    if (INotaEntradaDetalheNovo* ne = Aberturas::NotaEntradaDetalheNovo)
        if (db::TQuery* nota = ne->NotaAtual()) DefaultsNotaEntrada(d, *nota);

    // Set last, so a title made from a note is also dated today, by this workstation's clock.
    // BeforePost measures its window against the same clock unless utiliza_devolucao is 1.
    C(d, "DATA_EMISSAO").SetAsDateTime(rtl::Date());
}

// ---- the checks before a title is saved ---------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::TDataSet& d) {
    // Can be null, as a title may be posted without the edit screen; each use of tela below is
    // guarded for that.
    TF_Titulo_Pagar_Detalhe* tela = F_Titulo_Pagar_Detalhe;
    const Variant chave = C(d, "SEQUENCIAL_TITULO_PAGAR").Value();

    // Repeats the insert default for a field that was cleared later, or for an older title that
    // has none.
    if (C(d, "MODALIDADE_PAGAMENTO").IsNull()) C(d, "MODALIDADE_PAGAMENTO").SetAsString("00");

    // The test is on the name, not the code, so a supplier code that brought no name is caught as
    // well.
    if (C(d, "RAZAO_SOCIAL_FORNECEDOR").IsNull()) Erro("Fornecedor inexistente ou inativo!");

    // The code on the title decides, and the key is read again from it. This must come before the
    // species permission check further down, which counts by the key.
    C(d, "SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                        C(d, "CODIGO_ESPECIE").Value()));

    Variant favorecido = Valor({"SELECT /*PRG #4043*/ KORVA_FIN.DESCRICAO_TITULO(:SEQUENCIAL) FROM DUAL"},
                               {{"SEQUENCIAL", chave}});
    // Kept to the first 40 characters, and an empty answer is stored as null, not as an empty
    // text.
    C(d, "FAVORECIDO").SetValue(favorecido.IsNullOrEmpty() ? Variant() : Variant(rtl::Copy(rtl::VarToStr(favorecido), 1, 40)));

    // For origin "C", DOCUMENTO holds an enrolment number. StrToInt raises an exception on blank
    // or non-numeric text, which stops the post. The query goes from enrolment to grade to course
    // because the course carries the company to compare with.
    if (C(d, "ORIGEM").AsString() == "C") {
        const int matricula = rtl::StrToInt(rtl::Trim(C(d, "DOCUMENTO").AsString()));
        auto m = Abre({"SELECT /*PRG #4043*/ M.ID_MATRICULA FROM KORVA_ACAD.MATRICULA M, KORVA_ACAD.SERIE S,",
                       "       KORVA_ACAD.CURSO CR",
                       " WHERE M.ID_MATRICULA = :ID_MATRICULA AND S.ID_SERIE = M.ID_SERIE",
                       "   AND CR.ID_CURSO = S.ID_CURSO AND CR.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                      {{"ID_MATRICULA", Variant(double(matricula))}, {"CODIGO_EMPRESA", C(d, "CODIGO_EMPRESA").Value()}});
        if (m->IsEmpty()) Erro("A matrícula informada não pertence a mesma empresa do título!");
    }

    // The due date check runs when the edit screen has cost rows loaded; without the screen or
    // without rows it is skipped.
    if (tela && tela->Q_Custo_Titulo_Pagar && tela->Q_Custo_Titulo_Pagar->Active() &&
        !tela->Q_Custo_Titulo_Pagar->IsEmpty()) {
        // Both dates are truncated so that their times don't affect the count of days. The limit
        // is read for the collection place, CODIGO_EMPRESA_LOCAL, not for the title's own company.
        auto p = Abre({"SELECT /*PRG #4043*/ DIAS_VENCIMENTO_FUTURO_PAGAR,",
                       "       TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) DIAS",
                       "  FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                      {{"DATA_VENCIMENTO", C(d, "DATA_VENCIMENTO").Value()},
                       {"DATA_EMISSAO", C(d, "DATA_EMISSAO").Value()},
                       {"CODIGO_EMPRESA", C(d, "CODIGO_EMPRESA_LOCAL").Value()}});
        if (!p->IsEmpty()) {
            // A limit of zero or less turns the check off. With a limit of 365, a term of 400 days
            // gives the message and one of exactly 365 does not.
            const double futuro = Num(p->FieldByName("DIAS_VENCIMENTO_FUTURO_PAGAR").Value());
            if (futuro > 0 && Num(p->FieldByName("DIAS").Value()) > futuro)
                Informacao("Data vencimento maior que " + rtl::FloatToStr(futuro) + " dias!");
        }
    }

    auto fornecedor = Abre({"SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR",
                            " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"},
                           {{"CODIGO_FORNECEDOR", C(d, "CODIGO_FORNECEDOR").Value()}});
    // No supplier row, as on a title with a client and no supplier, skips these tests. Otherwise
    // the supplier's own status is looked at first, then that of its entity, when it has one.
    if (!fornecedor->IsEmpty()) {
        if (fornecedor->FieldByName("SITUACAO").AsString() == "I") Erro("ATENÇÃO: Este fornecedor está inativo !");
        const db::TField& entidade = fornecedor->FieldByName("ID_ENTIDADE");
        if (!entidade.IsNull() && U_KORVA::EntidadeAtiva(entidade.AsFloat()) == 0)
            Erro("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    }

    // Titles of origin "T" tied to an exchange contract, by either of the two fields, are left out
    // of the contract check.
    if (C(d, "ORIGEM").AsString() == "T" && Num(C(d, "CONTRATO_CAMBIO").Value()) == 0 &&
        C(d, "ID_CONTRATO_CAMBIO").IsNull()) {
        if (C(d, "ID_CONTRATO").IsNull()) Advertencia("É necessário informar o contrato !");
        // NVL puts the title's supplier where the contract names none, so such a contract suits
        // any supplier the title has. A contract of a type other than the three listed returns no
        // row either and ends in the same message.
        auto contrato = Abre({"SELECT /*PRG #4043*/ C.ID_CONTRATO FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO T",
                              " WHERE C.ID_TIPO_CONTRATO = T.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')",
                              "   AND C.ID_CONTRATO = :P_ID_CONTRATO",
                              "   AND NVL(C.CODIGO_FORNECEDOR, :P_FORNECEDOR) = :P_FORNECEDOR"},
                             {{"P_ID_CONTRATO", C(d, "ID_CONTRATO").Value()},
                              {"P_FORNECEDOR", C(d, "CODIGO_FORNECEDOR").Value()}});
        if (contrato->IsEmpty()) Advertencia("Este contrato não pertence a este fornecedor !");
    }

    // ABATIMENTO is derived from the occurrences, so a different figure on the title is replaced:
    // 50 on the title against 80 from the query becomes 80, and no row means 0. The query is
    // closed first so that it runs again with this title's key.
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_Ocorrencias->Open();
    const double abatimento = Q_Ocorrencias->IsEmpty() ? 0 : Num(Q_Ocorrencias->Fields(0).Value());
    Q_Ocorrencias->Close();
    // Written when the figure differs, so an unchanged field isn't assigned again.
    if (Num(C(d, "ABATIMENTO").Value()) != abatimento) C(d, "ABATIMENTO").SetAsFloat(abatimento);

    // Any row returned by Q_ValidaEmpresa means the company is allowed. Closing before the
    // parameter is set makes each call run the query anew, which matters because it is called
    // twice in a row with different companies.
    auto permitida = [&](const Variant& empresa) {
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        Q_ValidaEmpresa->Open();
        const bool ok = !Q_ValidaEmpresa->IsEmpty();
        Q_ValidaEmpresa->Close();
        return ok;
    };
    if (!permitida(C(d, "CODIGO_EMPRESA").Value())) Erro("Empresa não permitida para este usuário! ");
    if (!permitida(C(d, "CODIGO_EMPRESA_LOCAL").Value())) Erro("Local de Cobrança não permitido para este usuário! ");

    // A discount needs its limit date. The message comes first and the focus moves afterwards, so
    // the user lands on the empty date field.
    if (Num(C(d, "DESCONTO").Value()) != 0 && C(d, "DATA_DESCONTO").IsNull()) {
        vcl::MessageDlg("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. "
                        "Por favor, verifique!",
                        vcl::mtError, {vcl::mbOK});
        if (tela) Foca(tela->DBDateEdit4);
        // Abort raises the VCL's silent exception: the post stops, the record stays open for
        // correction and no second message appears.
        rtl::Abort();
    }

    // The user name is trimmed and put in upper case on the parameter side, so the names in
    // ESPECIE_TITULO_USUARIO must be stored in upper case to match.
    Variant permitidaAoUsuario = Valor({"SELECT /*PRG #4043*/ COUNT(*) FROM KORVA_FIN.ESPECIE_TITULO_USUARIO",
                                        " WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = UPPER(TRIM(:USUARIO))"},
                                       {{"ESPECIE", C(d, "SEQUENCIAL_ESPECIE_TITULO").Value()},
                                        {"USUARIO", Variant(U_KORVA::RetornaUsuario())}});
    if (Num(permitidaAoUsuario) == 0) {
        vcl::MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", vcl::mtError, {vcl::mbOK});
        if (tela) Foca(tela->DBEdit15);
        rtl::Abort();
    }

    // Any sign other than "%" counts as a discount by value, an empty one included.
    C(d, "TIPO_DESCONTO").SetAsString(C(d, "DESC_TIPO_DESCONTO").AsString() == "%" ? "P" : "V");

    // The window applies to new titles of origin "D"; editing a stored title does not bring it up
    // again.
    if (d.State() == db::dsInsert && C(d, "ORIGEM").AsString() == "D") {
        const int dias = DiasEmissaoTituloAvulso();
        if (dias > 0) {
            // The window ends on the day of the clock that dated the title:
            // a return's title is dated by the server, any other by this
            // workstation.
            const rtl::TDateTime hoje =
                utiliza_devolucao == 1 ? rtl::DateOf(U_KORVA::RetornaDataServidor()) : rtl::Date();
            // Both ends count: with 5 days and today the 20th, the 15th to the 20th are accepted,
            // while the 14th and the 21st are not.
            const rtl::TDateTime inicio = rtl::IncDay(hoje, -dias);
            const db::TField& emissao = C(d, "DATA_EMISSAO");
            // A missing date counts as outside. DateOf drops the time, so a title dated today at
            // any hour still passes the upper end.
            const bool dentro = !emissao.IsNull() && rtl::DateOf(emissao.AsDateTime()) >= inicio &&
                                rtl::DateOf(emissao.AsDateTime()) <= hoje;
            if (!dentro) {
                vcl::Application->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " +
                                                 rtl::DateToStr(inicio) + " e " + rtl::DateToStr(hoje),
                                             "Atenção", vcl::MB_OK | vcl::MB_ICONWARNING);
                rtl::Abort();
            }
            // Once the date has been accepted, the field on the screen is locked and greyed.
            if (tela) {
                tela->DBDateEdit1->SetEnabled(false);
                tela->DBDateEdit1->Color = vcl::clBtnFace;
            }
        }
    }

    // The payee's bank account of the supplier, and the approved title's payee.
    if (Num(C(d, "CODIGO_FAVORECIDO").Value()) <= 0) {
        // Without a payee there is no account to pay into, so one left from an earlier choice is
        // removed.
        C(d, "ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        // The account must belong to the supplier's entity and name the payee's entity as its
        // beneficiary, which is why FORNECEDOR is joined twice. When none fits the field is
        // cleared, so the account of a previous payee doesn't stay on the title.
        Variant conta = Valor({"SELECT /*PRG #4043*/ CCE.ID_CONTA_CORRENTE_ENTIDADE",
                               "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F,",
                               "       KORVA_MAT.FORNECEDOR FAV",
                               " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                               "   AND FAV.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO",
                               "   AND CCE.ID_ENTIDADE = F.ID_ENTIDADE AND CCE.ID_ENTIDADE_FAVORECIDO = FAV.ID_ENTIDADE"},
                              {{"CODIGO_FORNECEDOR", C(d, "CODIGO_FORNECEDOR").Value()},
                               {"CODIGO_FAVORECIDO", C(d, "CODIGO_FAVORECIDO").Value()}});
        if (conta.IsNullOrEmpty()) C(d, "ID_CONTA_CORRENTE_ENTIDADE").Clear();
        else C(d, "ID_CONTA_CORRENTE_ENTIDADE").SetValue(conta);
    }
    // Also a payee taken off: the approval covers who is paid.
    if (d.State() == db::dsEdit && Configuracao("APROVACAO_PAGAMENTO") == "1") {
        // The stored row is read because the dataset already holds the new payee. The error needs
        // all of these: a different payee, situation "A" in the table and a species that requires
        // approval. Stored payee 30 changed to 31 on such a title is an error; on a title still
        // pending it passes. The outer join keeps titles without a species in the result.
        auto gravado = Abre({"SELECT /*PRG #4043*/ T.CODIGO_FAVORECIDO, T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO",
                             "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E",
                             " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL",
                             "   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO"},
                            {{"SEQUENCIAL", chave}});
        if (!gravado->IsEmpty() &&
            Num(gravado->FieldByName("CODIGO_FAVORECIDO").Value()) != Num(C(d, "CODIGO_FAVORECIDO").Value()) &&
            gravado->FieldByName("SITUACAO_APROVACAO").AsString() == "A" &&
            Num(gravado->FieldByName("NECESSITA_APROVACAO").Value()) == 1)
            Erro("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                 "processo de aprovação!");
    }
}

// ---- after a save, an edit, a move -------------------------------------------------------

void TF_Titulo_Pagar::LimitaOrigens() {
    // Adjusts the origin choices on the edit screen, after an edit begins and after a save;
    // without the screen there is nothing to do.
    TF_Titulo_Pagar_Detalhe* tela = F_Titulo_Pagar_Detalhe;
    if (!tela) return;
    vcl::TDBRadioGroup* g = tela->RG_Origem;
    auto item = [&](const char* caption, bool habilitado) {
        // Items are found by caption, so these texts must match those in RG_Origem exactly; a
        // caption that isn't there is passed over.
        int i = g->Items.IndexOf(caption);
        if (i >= 0) g->SetItemEnabled(i, habilitado);
    };
    // A title of origin "O" has the whole group disabled, so the choices that depend on the
    // configuration are not worked out for it.
    if (C(*Q_TituloPagar, "ORIGEM").AsString() == "O") {
        g->SetEnabled(false);
    } else {
        // With "utiliza_academico" on, "Conversão" and "Folha Pagamento" are disabled; with it
        // off, "Acadêmico" and "Conversão" are. "Conversão" is therefore disabled in both cases.
        const bool academico = Configuracao("utiliza_academico") == "1";
        if (!academico) item("Acadêmico", false);
        else item("Conversão", false);
        if (!academico) item("Conversão", false);
        else item("Folha Pagamento", false);
    }
    // Unlike the items above, this one is set both ways, following AdiantamentoFornecedorDetalhe.
    item("Adiantamento", tela->AdiantamentoFornecedorDetalhe);
    tela->desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::TDataSet& d) {
    TF_Titulo_Pagar_Detalhe* tela = F_Titulo_Pagar_Detalhe;
    if (!tela) return;
    // The costs are generated again from the title as just saved, which may have a new amount.
    tela->GeraCustoTituloPagar();
    // With data replication on, a saved title keeps its company: the field turns read-only and its
    // button is disabled, so neither way of changing it remains.
    if (Configuracao("utiliza_replicacao_dados") == "1" && !C(d, "CODIGO_EMPRESA").IsNull()) {
        tela->DBEdit20->ReadOnly = true;
        tela->DBEdit20->Color = vcl::clBtnFace;
        tela->b_Empresa->SetEnabled(false);
    }
    LimitaOrigens();
}

// Taken before the edit starts, so the audit text holds the values as they were and not the
// changed ones.
void TF_Titulo_Pagar::Q_TituloPagarBeforeEdit(db::TDataSet& d) { Log_Korva = TextoAuditoria(d, false); }

// The browse's row may be older than the table, so the approval situation and due date are read
// again. This has to happen after the edit begins, since fields can't be written in browse state.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::TDataSet& d) {
    LimitaOrigens();
    auto gravado = Abre({"SELECT /*PRG #4043*/ SITUACAO_APROVACAO,",
                         "       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado',",
                         "              'R', 'Não Aprovado') SITUACAO, DATA_VENCIMENTO",
                         "  FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL"},
                        {{"SEQUENCIAL", C(d, "SEQUENCIAL_TITULO_PAGAR").Value()}});
    // Nothing is stored under this key, so the values on the screen stay as they are.
    if (gravado->IsEmpty()) return;
    C(d, "SITUACAO_APROVACAO").SetValue(gravado->FieldByName("SITUACAO_APROVACAO").Value());
    // DECODE has no default, so a situation outside N, V, A and R shows as null.
    C(d, "SITUACAO").SetValue(gravado->FieldByName("SITUACAO").Value());
    const db::TField& vencimento = gravado->FieldByName("DATA_VENCIMENTO");
    // Compared as text and written when different, so that opening a title whose date has not
    // moved doesn't assign the field.
    if (vencimento.AsString() != C(d, "DATA_VENCIMENTO").AsString()) C(d, "DATA_VENCIMENTO").SetValue(vencimento.Value());
}

// Runs on each move to another record, so it leaves before the lookup when the edit screen doesn't
// exist. A title without a sales order clears the label, which would otherwise keep the
// description of the previous one.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(db::TDataSet& d) {
    TF_Titulo_Pagar_Detalhe* tela = F_Titulo_Pagar_Detalhe;
    if (!tela) return;
    const db::TField& ordem = C(d, "ID_ORDEM_VENDA");
    tela->lblOrdemVenda->SetCaption(
        ordem.IsNull() ? std::string()
                       : rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "",
                                                             ordem.Value())));
}

// ---- deletion -----------------------------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::TDataSet& d) {
    // Built while the row can still be read. It shares Log_Korva with Q_TituloPagarBeforeEdit, so
    // the later of the two texts is the one kept.
    Log_Korva = TextoAuditoria(d, true);
    const std::string origem = C(d, "ORIGEM").AsString();
    // Origins M, T, A and O belong to other screens. With v_origem at "O" the test is skipped for
    // all four, not just for "O".
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        Informacao("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                   "Conversão por suas respectivas Telas!");
    // The rest concerns the approval process, so it ends here when that process is turned off.
    if (Configuracao("APROVACAO_PAGAMENTO") != "1") return;
    // One message for each kind of approval record, looked up in the order A, V, R.
    const std::pair<const char*, const char*> aprovacoes[] = {
        {"A", "Atenção! Não é permitido excluir um título já aprovado!"},
        {"V", "Atenção! Não é permitido excluir um título já vistado!"},
        {"R", "Atenção! Não é permitido excluir um título reprovado!"}};
    for (const auto& [tipo, mensagem] : aprovacoes) {
        // Counts the entries in TITULO_PAGAR_APROVACAO and doesn't look at SITUACAO_APROVACAO on
        // the title. A single entry is enough: a title with one "V" and no "A" passes the first
        // round and gets its message in the second.
        Variant n = Valor({"SELECT /*PRG #4043*/ COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO",
                           " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND TIPO = :TIPO"},
                          {{"SEQUENCIAL", C(d, "SEQUENCIAL_TITULO_PAGAR").Value()}, {"TIPO", Variant(std::string(tipo))}});
        if (Num(n) > 0) Informacao(mensagem);
    }
}
