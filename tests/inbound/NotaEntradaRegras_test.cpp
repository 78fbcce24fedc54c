// The record rules of the inbound-invoice header: the defaults of a new
// header, each refusal of the save with what it leaves behind, the
// completions (origin, own number, cancelled own NF-e, reception date,
// stamped form), the writes after a save, the delete refusal, the stored
// form and the walk to the origin of a complement chain.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "NotaEntradaFixture.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "db/Database.h"
#include "oraemu/Engine.h"

namespace inbound_test {
namespace {

using Regras = Workspace;

// A typed NF-e key whose model is electronic, checked up to the step named.
void Eletronico(Regras& t) {
    // Call it before changing any one field: it leaves a header whose key agrees with it, so a
    // case that then sets series "1A" or state "ZZ" is refused for that change alone.
    t.Set("ID_MODELO_DOCUMENTO_EFD", 1);
    t.Set("CODIGO_MODELO_DOCUMENTO", "55");
    // The key follows the NF-e layout: state 35, year and month 2602, the issuer's CNPJ, model 55,
    // series 1, number 100. Series and number match the note 100/1 that the header carries by
    // default.
    t.Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "55", 1, 100));
}

// The header is appended and never posted, so each value read here was filled in by the append
// itself.
TEST_F(Regras, NewHeaderDefaults) {
    struct Caso {
        int empresa;
        const char* serie;
    };
    // The workspace is opened afresh for each company, because the series differs between them:
    // none for company 1, "A" for company 2.
    for (const Caso c : {Caso{1, ""}, Caso{2, "A"}}) {
        erp.SetEmpresa(c.empresa);
        Abre();
        Q().Append();
        EXPECT_EQ(Q().FieldByName("CODIGO_EMPRESA").AsInteger(), c.empresa);
        EXPECT_EQ(Q().FieldByName("SERIE").AsString(), c.serie);
        EXPECT_EQ(Q().FieldByName("TIPO_FRETE").AsString(), "C");
        EXPECT_EQ(Q().FieldByName("SITUACAO").AsString(), "A");
        EXPECT_EQ(Q().FieldByName("DESCRICAO_SITUACAO").AsString(), "ABERTA");
        EXPECT_EQ(Q().FieldByName("ORIGEM").AsString(), "M");
        EXPECT_EQ(Q().FieldByName("CONFERIDA").AsString(), "N");
        EXPECT_EQ(Q().FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString(), "NE");
        EXPECT_EQ(Q().FieldByName("CODIGO_INDICE").AsInteger(), 1);
        EXPECT_EQ(Q().FieldByName("DATA_ENTRADA").AsDateTime(), rtl::EncodeDate(2026, 3, 2));  // date part only
        // The key is drawn on append, before any save, and the purchase-order case below relies on
        // that to link an order to an unsaved header. Only a lower bound is checked, not a
        // particular number.
        EXPECT_GE(Q().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 100000);
        EXPECT_GT(Q().FieldByName("SENHA").AsFloat(), 0);
        // Null is tested apart from zero, so a total left null fails even if it reads as 0.
        for (const char* z : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "FRETE", "DESCONTOS", "VALOR_IPI", "VOUCHER",
                              "VALOR_RESSARCIMENTO", "VALOR_FCP_ST", "IMPORTADA", "TRANSFERENCIA"})
            EXPECT_TRUE(!Q().FieldByName(z).IsNull() && Q().FieldByName(z).AsFloat() == 0) << z;
        // The pending insert is dropped before the form is freed, and f is cleared so that nothing
        // later reaches the freed form.
        Q().Cancel();
        f->Free();
        f = nullptr;
    }
}

TEST_F(Regras, StoredFormWritesTheNullRulesAndKeepsAnImportedKey) {
    Abre();
    Novo();
    // The three values are changed on their way to the table: the null discount is stored as 0,
    // customer 0 as null, and the null CONFERIDA as "N". Origin "M" and status "A" come from the
    // append's defaults.
    Set("DESCONTOS", rtl::Null);
    Set("CODIGO_CLIENTE", 0);
    Set("CONFERIDA", rtl::Null);
    ASSERT_TRUE(Grava());
    const double seq = UltimaNota();
    EXPECT_EQ(Rows("SELECT DESCONTOS, CODIGO_CLIENTE, CONFERIDA, ORIGEM, SITUACAO FROM KORVA_MAT.NOTA_ENTRADA "
                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :1",
                   {{"1", seq}}),
              (testsupport::RowSet{{0, rtl::Null, "N", "M", "A"}}));

    // An imported document keeps its stored key; the carrier is written by
    // modify only.
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET IMPORTADA = 1, CHAVE_ACESSO_NFE = 'GUARDADA' "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(seq)));
    // The row was just changed by plain SQL, so the query is reopened to load IMPORTADA = 1 and
    // the stored key before the edit.
    Q().Close();
    Q().Open();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", seq));
    Q().Edit();
    Set("IMPRIME_NOTA", 0);
    Set("CHAVE_ACESSO_NFE", "OUTRA");
    Set("SEQUENCIAL_TRANSPORTADORA", 9);
    ASSERT_TRUE(Grava());
    // The typed "OUTRA" is dropped in favour of "GUARDADA", while carrier 9 from the same edit
    // does reach the table.
    EXPECT_EQ(Rows("SELECT CHAVE_ACESSO_NFE, SEQUENCIAL_TRANSPORTADORA FROM KORVA_MAT.NOTA_ENTRADA"),
              (testsupport::RowSet{{"GUARDADA", 9}}));
}

// Each refusal: its message, nothing written, the record still in insert.
TEST_F(Regras, RefusalsLeaveNothingWritten) {
    // prepara sets fields of the new header, flags of the detail or rows of the tables. mensagem
    // may be just a part of the text shown.
    struct Caso {
        const char* nome;
        std::function<void(Regras&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"api", [](Regras& t) { t.Set("IMPORTACAO_QUIVELOR_API", 1); }, "importado pela API Contábil"},
        {"chave cancelada",
         [](Regras& t) {
             // The blanks around the status are kept in the message, hence the two spaces before
             // CANCELADA and the one after it. A key must be present too: the same status with an
             // empty key passes in EdgesThatPass.
             t.detalhe->erroChave = " CANCELADA ";
             t.Set("CHAVE_ACESSO_NFE", "123");
         },
         "Não é permitido gravar essa Nota com a Chave de acesso 123 pois ela se encontra com a situação  CANCELADA , "
         "na SEFAZ!"},
        {"série produtor 919",
         [](Regras& t) {
             // 919 and 970 are the first values outside the range on either side; 920 and 969 pass
             // in EdgesThatPass, so both ends are included.
             t.detalhe->produtor = 1;
             t.Set("SERIE", "919");
         },
         "fora do invervalo permitido (920 a 969)"},
        {"série produtor 970",
         [](Regras& t) {
             t.detalhe->produtor = 1;
             t.Set("SERIE", "970");
         },
         "fora do invervalo permitido"},
        {"sem fornecedor",
         [](Regras& t) {
             t.Set("CODIGO_FORNECEDOR", rtl::Null);
             t.Set("RAZAO_SOCIAL_FORNECEDOR", rtl::Null);
         },
         "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"},
        {"fornecedor inativo", [](Regras& t) { t.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 10"); },
         "Esse Fornecedor encontra-se inativado"},
        {"sem modelo", [](Regras& t) { t.Set("CODIGO_MODELO_DOCUMENTO", rtl::Null); },
         "É necessário informar o Modelo do Documento na Aba Dados!"},
        {"fornecedor fora de situação",
         [](Regras& t) { t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 500"); },
         "Fornecedor inexistente ou inativo!"},
        {"categoria inativa", [](Regras& t) { t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 0"); },
         "Categoria informada não está ativa!"},
        {"eletrônico sem chave", [](Regras& t) { t.Set("ID_MODELO_DOCUMENTO_EFD", 1); },
         "Obrigatório Informar a Chave de Acesso!"},
        {"eletrônico série 1A",
         [](Regras& t) {
             // The complete electronic header comes first, otherwise the missing key would be
             // refused before the series is looked at.
             Eletronico(t);
             t.Set("SERIE", "1A");
         },
         "Permitido Apenas Série Numérica"},
        {"estado fora do cadastro",
         [](Regras& t) {
             Eletronico(t);
             t.Set("UF_CLIENTE_FORNECEDOR", "ZZ");
         },
         "Estado (ZZ) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado"},
        {"estado sem código",
         [](Regras& t) {
             // AC is a registered state that lacks its agency code, which gives another refusal
             // than ZZ, a state not registered at all.
             Eletronico(t);
             t.Set("UF_CLIENTE_FORNECEDOR", "AC");
         },
         "É Necessário informar o Código do Orgão Sefaz para o Estado AC"},
        {"chave divergente com o detalhe na tela",
         [](Regras& t) {
             // Having the detail on screen turns the key mismatch into a refusal; with the same
             // key and no detail shown, the save only warns. The key says number 999, the header
             // 100.
             t.detalhe->Show();
             t.Set("ID_MODELO_DOCUMENTO_EFD", 1);
             t.Set("CODIGO_MODELO_DOCUMENTO", "55");
             t.Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "55", 1, 999));
         },
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota"},
        {"complemento de si", [](Regras& t) { t.Set("NOTA_COMPLEMENTO", 100); t.Set("SERIE_COMPLEMENTO", "1"); },
         "O N° da NF(100/1) não pode ser igual ao N° da NF Complementar(100/1)"},
        {"sem número nem séries",
         [](Regras& t) {
             // With number and series null, the header's side is as blank as the untouched
             // complement's, and two blanks count as equal. The message therefore shows "(/)" on
             // both sides.
             t.Set("NOTA_ENTRADA", rtl::Null);
             t.Set("SERIE", rtl::Null);
         },
         "O N° da NF(/) não pode ser igual ao N° da NF Complementar(/)"},
        {"ordem emitida depois",
         [](Regras& t) {
             t.detalhe->validarEmissao = true;
             t.Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DATA_EMISSAO) VALUES "
                    "(2026, 7, DATE '2026-02-25')");
             // The link row uses the key the header drew on append, since the note itself is not
             // stored yet.
             t.Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE VALUES (" +
                    t.Q().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString() + ", 2026, 7)");
         },
         "Há orden(s) de compra(s) com a emissão maior que a emissão da nota"},
        {"recepção pedida",
         [](Regras& t) { t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITA_NUMERO_RECEPCAO = 1"); },
         "Solicita Recepção , porém não existe recepção para esta nota."},
        {"ordens de animais",
         [](Regras& t) {
             t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_ORDEM_COMPRA_ANIMAIS = 1");
             // The category's demand counts only when the detail asks for the orders to be
             // validated; without this flag the same category passes in EdgesThatPass.
             t.detalhe->validaOrdens = true;
         },
         "exige que seja informada ao menos uma ordem de compra de animais"},
        {"total negativo", [](Regras& t) { t.Set("VALOR_TOTAL", -0.01); }, "O valor total não pode ser negativo!"},
        {"parcela do contrato",
         [](Regras& t) {
             t.detalhe->contrato = 1;
             t.Set("ID_CONTRATO", 3);
             // The due date is one day before 2 March 2026, the entry date a new header receives.
             t.Set("VENCIMENTO_PARCELA", rtl::EncodeDate(2026, 3, 1));
         },
         "A data de entrada da nota não pode ser maior que a data de vencimento da parcela"},
        {"categoria sem permissão",
         [](Regras& t) { t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1"); },
         "Usuário não possui permissão para a Categoria escolhida!"},
        {"cte sem município de origem",
         [](Regras& t) {
             // Model 57 is the CT-e. Giving only the destination leaves the origin as the one
             // missing town; the next case is the mirror image.
             t.Set("CODIGO_MODELO_DOCUMENTO", "57");
             t.Set("DESTINO_FRETE", 1);
         },
         "obrigatório informar o campo Município Origem"},
        {"cte sem município de destino",
         [](Regras& t) {
             t.Set("CODIGO_MODELO_DOCUMENTO", "57");
             t.Set("ORIGEM_FRETE", 1);
         },
         "obrigatório informar o campo Município Destino"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoComDetalhe(c.prepara);
        // Without clearing, an earlier case's message could satisfy the check: the text of series
        // 919 also contains what is expected for series 970.
        ui().ClearLog();
        EXPECT_FALSE(Grava());
        EXPECT_TRUE(ui().Shown(c.mensagem)) << (ui().Texts().empty() ? "" : ui().Texts().back());
        // A refused save must leave the clerk's header open for correction, so the record is still
        // in insert and the table still empty.
        EXPECT_EQ(Q().State(), db::dsInsert);
        EXPECT_EQ(Notas(), 0);
        Q().Cancel();
        Fecha();
        // The cases share one database, so whatever a prepara changed is put back here. A supplier
        // left inactive, for instance, would make the later cases fail on the wrong message. A new
        // case that touches another table or column needs its own undo in this block.
        Exec("DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE");
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1");
        Exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'A'");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 1, SOLICITA_NUMERO_RECEPCAO = NULL, "
             "EXIGE_ORDEM_COMPRA_ANIMAIS = NULL, UTILIZA_PERMISSAO_USUARIO = NULL");
    }
}

// The cases at the edges that pass.
TEST_F(Regras, EdgesThatPass) {
    struct Caso {
        const char* nome;
        std::function<void(Regras&)> prepara;
    };
    // These are the near neighbours of the refusals above: the same setup moved just inside the
    // limit, or with one of the required conditions absent.
    const Caso casos[] = {
        {"série produtor 920", [](Regras& t) { t.detalhe->produtor = 1; t.Set("SERIE", "920"); }},
        {"série produtor 969", [](Regras& t) { t.detalhe->produtor = 1; t.Set("SERIE", "969"); }},
        {"série produtor vazia", [](Regras& t) { t.detalhe->produtor = 1; t.Set("SERIE", rtl::Null); }},
        {"chave cancelada vazia", [](Regras& t) { t.detalhe->erroChave = "CANCELADA"; }},
        {"complemento de outra série", [](Regras& t) { t.Set("NOTA_COMPLEMENTO", 100); t.Set("SERIE_COMPLEMENTO", "2"); }},
        {"ordens de animais sem validar",
         [](Regras& t) { t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_ORDEM_COMPRA_ANIMAIS = 1"); }},
        {"categoria com permissão",
         [](Regras& t) {
             t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1");
             // The grant pairs category 1 with the user KORVA; without this row the same setting
             // is refused in the previous test.
             t.Exec("INSERT INTO KORVA_MAT.CATEGORIA_ENTRADA_USUARIO VALUES (1, 'KORVA')");
         }},
        {"chave certa",
         [](Regras& t) {
             t.detalhe->Show();
             Eletronico(t);
         }},
        {"cte com municípios",
         [](Regras& t) {
             t.Set("CODIGO_MODELO_DOCUMENTO", "57");
             t.Set("ORIGEM_FRETE", 1);
             t.Set("DESTINO_FRETE", 2);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovoComDetalhe(c.prepara);
        EXPECT_TRUE(Grava()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        // One row is expected in each case, which holds only because the loop empties the table at
        // its end. The header was stored, so there is no insert to cancel as there is after a
        // refusal.
        EXPECT_EQ(Notas(), 1);
        Fecha();
        Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        Exec("DELETE FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_ORDEM_COMPRA_ANIMAIS = NULL, "
             "UTILIZA_PERMISSAO_USUARIO = NULL");
    }
}

TEST_F(Regras, KeyMismatchWithoutTheDetailOnScreenOnlyWarnsAndPaperModelClearsTheKey) {
    Abre();
    Novo();
    Set("ID_MODELO_DOCUMENTO_EFD", 1);
    Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "55", 1, 999));
    EXPECT_TRUE(Grava());
    EXPECT_TRUE(ui().Shown("Divergencia entre Chave de Acesso"));
    // COUNT over a column skips nulls, so 1 shows that the mismatching key was stored, not merely
    // that the note was.
    EXPECT_EQ(Scalar("SELECT COUNT(CHAVE_ACESSO_NFE) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 1);

    // Another number keeps this note from being a duplicate of the first. It gets no electronic
    // model, so the typed key is stored as null.
    Novo(101);
    Set("CHAVE_ACESSO_NFE", "DIGITADA NUM PAPEL");
    EXPECT_TRUE(Grava());
    EXPECT_TRUE(Scalar("SELECT CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 101").IsNull());
}

TEST_F(Regras, DuplicateDifferingInSpeciesCaseAsksFirst) {
    Abre();
    Novo();
    ASSERT_TRUE(Grava());
    // "No" goes first: it must leave the single stored note, and its insert is cancelled before
    // the next one starts. "Yes" then stores the second, giving 2.
    for (const bool sim : {false, true}) {
        Novo();
        Set("ESPECIE", "nf");
        ui().Answer(sim ? vcl::mrYes : vcl::mrNo);
        EXPECT_EQ(Grava(), sim);
        EXPECT_TRUE(ui().Shown("divergindo apenas caracteres em maiúsculo ou minúsculo no campo \"Espécie\""));
        EXPECT_EQ(Notas(), sim ? 2 : 1);
        if (!sim) Q().Cancel();
    }
}

TEST_F(Regras, ClosingRunsTheComplementAndAssetChecksOnlyOnce) {
    // A return complement category that also asks for assets on closing.
    Categoria(2, "COMPLEMENTO DEVOLUCAO", "ATIVA = 1, DEVOLUCAO = 1, NOTA_COMPLEMENTO = 1, INFORMAR_EQUIPAMENTO_ITEM = 1");
    // This category is a return without the complement flag, so the origin note can be saved under
    // it without needing an origin of its own.
    Categoria(4, "DEVOLUCAO", "ATIVA = 1, DEVOLUCAO = 1");
    Abre();
    Novo();
    Set("SEQUENCIAL_CATEGORIA_ENTRADA", 2);
    Set("NOME_CATEGORIA", "COMPLEMENTO DEVOLUCAO");  // as the detail's category shows it
    Set("CODIGO_FORNECEDOR", rtl::Null);
    Set("RAZAO_SOCIAL_FORNECEDOR", rtl::Null);
    Set("CODIGO_CLIENTE", 700);
    Set("DEVOLUCAO", 1);
    // Note 90/1 does not exist yet. An open header may still point to it; the lookup is enforced
    // on the change to "F".
    Set("NOTA_COMPLEMENTO", 90);
    Set("SERIE_COMPLEMENTO", "1");
    ASSERT_TRUE(Grava());  // still open: no origin needed yet
    Q().Edit();
    Set("SITUACAO", "F");
    EXPECT_FALSE(Grava());
    EXPECT_TRUE(ui().Shown("A categoria Informada (COMPLEMENTO DEVOLUCAO) é do tipo \"Nota de Complemento\" e "
                           "necessita da NF de Origem. \rA NF informada (90-1) não existe."));
    // The refusal keeps the edit and its values, so the change to "F" has to be cancelled before
    // another header is started.
    EXPECT_EQ(Q().State(), db::dsEdit);

    // With the origin there the asset line is missing.
    Q().Cancel();
    // The missing origin is now created with the number, customer and return flag that the
    // complement refers to.
    Novo(90);
    Set("SEQUENCIAL_CATEGORIA_ENTRADA", 4);
    Set("CODIGO_FORNECEDOR", rtl::Null);
    Set("RAZAO_SOCIAL_FORNECEDOR", rtl::Null);
    Set("CODIGO_CLIENTE", 700);
    Set("DEVOLUCAO", 1);
    ASSERT_TRUE(Grava());
    // The key is read by number because the note saved last is now the origin, not the complement.
    const double complemento = Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 100")
                                   .AsFloat();
    // The cost line has a value but no asset, which is just what the category's closing check
    // looks for.
    Exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "VALOR) VALUES (1, :1, 10)",
         {{"1", complemento}});
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", complemento));
    Q().Edit();
    Set("SITUACAO", "F");
    EXPECT_FALSE(Grava());
    EXPECT_TRUE(ui().Shown("Na Distribuição Financeira, o Patrimônio não foi informado!"));

    // An asset given, the fuel line still needs quantity and odometer.
    Exec("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_BEM = 4, CODIGO_MATERIAL = 77");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_GRUPO, CODIGO_FAMILIA) VALUES (77, 'DIESEL', 'L', 5, 6)");
    // Company 1's fleet parameters name group 5 and family 6, the same pair material 77 was given,
    // and this makes the line count as fuel.
    Exec("INSERT INTO KORVA_FRO.PARAMETRO_EMPRESA VALUES (1, 5, 6)");
    // No new Edit is needed: the refused save left the header in edit with "F" still set, so
    // repeating the save runs the checks again on the changed line.
    EXPECT_FALSE(Grava());
    EXPECT_TRUE(ui().Shown("Favor informar em Frotas - Quantidade e KM Atual"));
    Exec("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_COMBUSTIVEL = 100, KM_ATUAL = 12000");
    ASSERT_TRUE(Grava());

    // A closed header edited again skips both checks.
    Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    // The new line lacks an asset again and would stop a closing, but this header is already
    // stored as "F" and its save goes through.
    Exec("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (2, :1)",
         {{"1", complemento}});
    Q().Edit();
    Set("OBSERVACOES", "CONFERIDA");
    EXPECT_TRUE(Grava());
}

TEST_F(Regras, CompletionsOfTheSave) {
    // A return category the firm issues itself: origin "D", own number.
    Categoria(3, "DEVOLUCAO PROPRIA", "ATIVA = 1, DEVOLUCAO = 1, IMPRIME_NOTA_DEVOLUCAO = 1");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '1' WHERE CODIGO_EMPRESA = 1");
    Abre();
    // Number 0 leaves the numbering to the save, which here gives the first number of the
    // company's series.
    Novo(0);
    Set("SEQUENCIAL_CATEGORIA_ENTRADA", 3);
    Set("IMPRIME_NOTA", 1);
    Set("CODIGO_FORNECEDOR", rtl::Null);
    Set("RAZAO_SOCIAL_FORNECEDOR", rtl::Null);
    Set("CODIGO_CLIENTE", 700);
    Set("DEVOLUCAO", 1);
    ASSERT_TRUE(Grava());
    // The origin moves from the default "M" to "D", and number 0 becomes 1.
    EXPECT_EQ(Rows("SELECT ORIGEM, NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA"), (testsupport::RowSet{{"D", 1}}));

    // An own NF-e cancelled forces the header to "C" on its next save.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (31, 'C')");
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 31");
    Q().Edit();
    // The edit touches an unrelated field, so the "C" found afterwards can come only from the
    // cancelled NF-e linked to the header.
    Set("OBSERVACOES", "X");
    ASSERT_TRUE(Grava());
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA").AsString(), "C");
}

TEST_F(Regras, ReceptionDateAsksToTakeIt) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1");
    // the supplier 500's entity carries a code of its own
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 5010 WHERE ID_ENTIDADE = 10");
    // The reception names the supplier by entity id 10. The entity's code 5010 and the supplier
    // code 500 both differ from it, so a lookup by either code would find nothing.
    Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE, "
         "ID_ENTIDADE, TIPO_DOCUMENTO, DATA_RECEPCAO) VALUES (81, 1, 100, '1', 10, 'N', DATE '2026-02-27')");
    Abre();
    Novo();
    ui().AnswerTo("Deseja atualizar a Data Entrada da Nota?", vcl::mrNo);
    // Answering "No" refuses the save and leaves the header in insert, which lets the second
    // attempt answer "Yes" for the same note. The entry date then becomes the reception's 27
    // February.
    EXPECT_FALSE(Grava());
    EXPECT_TRUE(ui().Shown("Recepção Física no. 81 feita na data: 27/02/2026!"));
    ui().AnswerTo("Deseja atualizar a Data Entrada da Nota?", vcl::mrYes);
    ASSERT_TRUE(Grava());
    EXPECT_EQ(Scalar("SELECT DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA").AsDateTime(), rtl::EncodeDate(2026, 2, 27));

    // An invoice issued after the reception is refused outright.
    Novo(101);
    // The same reception is moved to note 101 and dated 10 February, before the invoice's issue.
    // The "Yes" prepared earlier does not help, as this is a refusal and not a question.
    Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET NUMERO_NOTA_ENTRADA = 101, DATA_RECEPCAO = DATE '2026-02-10'");
    EXPECT_FALSE(Grava());
    EXPECT_TRUE(ui().Shown("A Data Emissão da Nota está maior que a Data da Recepção Física"));
}

TEST_F(Regras, AfterPostWritesAndDeleteRefusal) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1");
    Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO) VALUES (5, 'A')");
    // The detail is set up before the workspace opens because the test reads its category and
    // company edits, which a successful save must disable.
    ComDetalhe();
    Abre();
    Novo();
    Set("ID_BOLETIM_OCORRENCIA_DEV", 5);
    Set("IMPRIME_NOTA", 0);
    ASSERT_TRUE(Grava());
    const double seq = UltimaNota();
    EXPECT_FALSE(detalhe->categoria->Enabled());
    EXPECT_FALSE(detalhe->empresa->Enabled());
    // The bulletin's link back to the note is written by hand, so that the closing has a link it
    // could remove.
    Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :1", {{"1", seq}});

    // Closing: the bulletin is settled; the console's unlinking of a note
    // without complement leaves the return bulletin on the note.
    Q().Edit();
    Set("SITUACAO", "F");
    Set("DESCRICAO_SITUACAO", "FECHADA");
    ASSERT_TRUE(Grava());
    // Closing moves the bulletin from "A" to "I", and its link to the note survives.
    EXPECT_EQ(Rows("SELECT SITUACAO, SEQUENCIAL_NOTA_ENTRADA FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV"),
              (testsupport::RowSet{{"I", seq}}));

    // A header with a delivered purchase order is not deleted.
    Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE VALUES (:1, 2026, 3)", {{"1", seq}});
    ui().Click(f->B_Exclui);
    EXPECT_TRUE(ui().Shown("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA"));
    EXPECT_EQ(Notas(), 1);
    // With the order's link gone the same button deletes the note, so the link alone was in the
    // way; the closed status does not prevent it.
    Exec("DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE");
    ui().Click(f->B_Exclui);
    EXPECT_EQ(Notas(), 0);
}

TEST_F(Regras, OriginOfAComplementChain) {
    Abre();
    // A failed ASSERT inside the lambda leaves only the lambda, and the test goes on with the next
    // call. The complement's series is set only when there is a complement.
    auto grava = [&](int numero, rtl::Variant complemento) {
        Novo(numero);
        Set("NOTA_COMPLEMENTO", complemento);
        Set("SERIE_COMPLEMENTO", complemento.IsNull() ? rtl::Variant() : rtl::Variant("1"));
        ASSERT_TRUE(Grava());
    };
    grava(10, rtl::Null);  // the origin
    grava(11, 10);
    grava(12, 11);
    // Note 13 exists only in this structure. The walk starts at its complement 12, goes on to 11
    // and stops at 10, which complements nothing.
    TRetornoNFOrigem nf = Complemento(500, 13, 12);
    EXPECT_EQ(f->BuscaNFOrigem(nf).Nota_Entrada, 10);

    TRetornoNFOrigem nada = nf;
    // No note 55 is stored, so the walk cannot take a first step and gives back the starting note
    // with its complement unchanged.
    nada.Nota_Complemento = 55;
    const TRetornoNFOrigem r = f->BuscaNFOrigem(nada);
    EXPECT_EQ(r.Nota_Entrada, 13);
    EXPECT_EQ(r.Nota_Complemento, 55);

    // 20 complements 21 and 21 complements 20: the walk ends.
    grava(20, 21);
    grava(21, 20);
    nf.Nota_Complemento = 20;
    const double fim = f->BuscaNFOrigem(nf).Nota_Entrada;
    // Either note of the circle is accepted. What matters is that the call returns instead of
    // going round forever.
    EXPECT_TRUE(fim == 20 || fim == 21);
}

// Own notes number over the series of their kind: the company's return
// series and raw-material series each run on their own, apart from its
// outbound series.
TEST_F(Regras, OwnNumbersRunOverTheSeriesOfTheirKind) {
    Categoria(3, "DEVOLUCAO PROPRIA", "ATIVA = 1, DEVOLUCAO = 1, IMPRIME_NOTA_DEVOLUCAO = 1");
    Categoria(4, "ENTRADA PROPRIA", "ATIVA = 1, DEVOLUCAO = 0, IMPRIME_NOTA_DEVOLUCAO = 1");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '1', SERIE_DEVOLUCAO_SAIDA = '2', SERIE_MATERIA_PRIMA = '3' "
         "WHERE CODIGO_EMPRESA = 1");
    Abre();
    struct Caso {
        bool devolucao;
        const char* serie;
        int numero;
    };
    // The last return note comes after the raw-material ones and must get 3, which shows that the
    // notes of series 3 neither advanced nor restarted series 2.
    for (const Caso& c : {Caso{true, "2", 1}, Caso{true, "2", 2}, Caso{false, "3", 1}, Caso{false, "3", 2},
                          Caso{true, "2", 3}}) {
        SCOPED_TRACE(std::string(c.serie) + " " + std::to_string(c.numero));
        Novo(0, c.serie);
        Set("SEQUENCIAL_CATEGORIA_ENTRADA", c.devolucao ? 3 : 4);
        Set("IMPRIME_NOTA", 1);
        if (c.devolucao) {
            Set("CODIGO_FORNECEDOR", rtl::Null);
            Set("RAZAO_SOCIAL_FORNECEDOR", rtl::Null);
            Set("CODIGO_CLIENTE", 700);
            Set("DEVOLUCAO", 1);
        }
        ASSERT_TRUE(Grava());
        // The note is looked up by key, since numbers 1 and 2 each occur in both series.
        EXPECT_EQ(Scalar("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                         std::to_string(static_cast<long long>(UltimaNota())))
                      .AsInteger(),
                  c.numero);
    }
}


// Two connections saving own-issue headers in production draw different
// numbers: the first save's lock makes the second wait for its commit.
TEST(RegrasConcorrencia, OwnNumberLockKeepsTwoConnectionsApart) {
    // One file per run: test programs of other checkouts may run at once.
    const std::string arquivo = testing::TempDir() + "nota_entrada_trava_" + std::to_string(::getpid()) + ".db";
    // A file left by an earlier process with the same id would bring its rows and numbers along.
    std::remove(arquivo.c_str());
    testsupport::ErpDatabase a("KORVA", arquivo);
    // Without the fixture's data, the script supplies just the company, its parameters, the
    // own-issue return category and the customer that the save works with.
    a.Script(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) VALUES (1, 'UM', 'SP', '1');"
        "INSERT INTO KORVA.CONFIG_KORVA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1);"
        "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, SERIE) "
        "VALUES (1, 1, 1, '1');"
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO, "
        "IMPRIME_NOTA_DEVOLUCAO) VALUES (3, 'DEVOLUCAO PROPRIA', 1, 1, 1);"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (700, 'CLIENTE');");
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    db::TQuery& q = *f->Q_Nota_Entrada;
    q.Append();
    for (const auto& [c, v] : std::vector<std::pair<const char*, rtl::Variant>>{
             {"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"IMPRIME_NOTA", 1}, {"CODIGO_CLIENTE", 700}, {"DEVOLUCAO", 1},
             {"CODIGO_MODELO_DOCUMENTO", "01"}, {"SERIE", "1"}, {"ESPECIE", "NF"}})
        q.FieldByName(c).SetValue(v);
    // The return category binds the detail's party edit to the customer,
    // as its exit does when the clerk picks it.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(1);
    // The transaction starts before Post so that the locks and the number drawn there are held
    // until the explicit commit below.
    a.Database().StartTransaction();
    q.Post();  // the rules lock both invoice tables and draw number 1
    EXPECT_EQ(q.FieldByName("NOTA_ENTRADA").AsInteger(), 1);
    q.ApplyUpdates();

    // The other connection cannot write (nor draw) until the commit.
    auto b = oraemu::Engine::Open(arquivo, "KORVA");
    // NOWAIT makes the held lock show up as an exception; a waiting lock could never be granted
    // here, as the same thread has yet to commit.
    EXPECT_THROW(b->Execute("LOCK TABLE KORVA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE NOWAIT"), std::exception);
    a.Database().Commit();
    // The cached changes are marked as done only after the database has committed them.
    q.CommitUpdates();
    // Once the commit is through, the second connection draws 2: it sees that number 1 is taken.
    EXPECT_EQ(b->Execute("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'DS') FROM DUAL").Rows.at(0).at(0).AsInteger(), 2);
    f->Free();
    std::remove(arquivo.c_str());
}

}  // namespace
}  // namespace inbound_test
