-- The history of a price table; the latest occurrence's SITUACAO "B" blocks
-- the table.
CREATE TABLE KORVA_VEN.OCORRENCIA_TABELA_PRECO (
  ID_OCORRENCIA_TABELA_PRECO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TABELA_PRECO     NUMBER NOT NULL,
  DATA                        DATE,
  SITUACAO                    VARCHAR2(1),
  USUARIO                     VARCHAR2(30)
);
