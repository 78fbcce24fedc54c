-- The rural producers' invoices of cattle purchases (paper or electronic),
-- which the inbound notes relate to (KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS).
CREATE TABLE KORVA_PEC.NOTA_FISCAL_PRODUTOR (
  ID_NOTA_FISCAL_PRODUTOR      NUMBER NOT NULL PRIMARY KEY,
  ID_RECEBIMENTO_GADO          NUMBER,
  NUMERO_NOTA_FISCAL_PRODUTOR  NUMBER,
  SERIE                        VARCHAR2(3),
  ESPECIE                      VARCHAR2(5),
  MODELO_DOCUMENTO_FISCAL      NUMBER,
  DATA_EMISSAO                 DATE,
  VALOR_TOTAL                  NUMBER(15,2),
  CHAVE_ACESSO                 VARCHAR2(44)
);
