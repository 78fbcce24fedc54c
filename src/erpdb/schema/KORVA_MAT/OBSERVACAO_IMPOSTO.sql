-- The default observation of a tax line per nature, tax type and taxation
-- type; a row without company applies to every company.
CREATE TABLE KORVA_MAT.OBSERVACAO_IMPOSTO (
  SEQUENCIAL_NATUREZA_OPERACAO  NUMBER,
  CODIGO_TIPO_IMPOSTO           NUMBER,
  CODIGO_TIPO_TRIBUTACAO        NUMBER,
  CODIGO_EMPRESA                NUMBER,
  OBSERVACAO                    VARCHAR2(4000)
);
