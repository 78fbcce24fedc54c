-- Per entry category and freight description (upper case, "FRETE"): the own
-- material, unit and tax situations a received CT-e's freight row takes.
CREATE TABLE KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (
  ID_PARAMETRO_IMPORT_XML_CTE   NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER NOT NULL,
  MATERIAL_DESCRICAO_DE         VARCHAR2(120) NOT NULL,
  CODIGO_MATERIAL               VARCHAR2(20),
  UNIDADE_MEDIDA                VARCHAR2(6),
  CST_ICMS                      VARCHAR2(4),
  ALIQUOTA_ICMS                 NUMBER(7,4),
  CST_IPI                       VARCHAR2(3),
  ALIQUOTA_IPI                  NUMBER(7,4),
  CST_PIS_COFINS                VARCHAR2(3),
  ALIQUOTA_PIS                  NUMBER(7,4),
  ALIQUOTA_COFINS               NUMBER(7,4)
);
