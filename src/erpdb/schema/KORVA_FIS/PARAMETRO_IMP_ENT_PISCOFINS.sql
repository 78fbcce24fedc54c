-- The automatic PIS/COFINS rules of inbound items: per entry category,
-- optionally per framing, supplier entity and fiscal classification, within
-- a validity window; the credit base and type, CST and rates an item receives.
CREATE TABLE KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (
  ID_PARAMETRO_IMP_ENT_PISCOFINS NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER NOT NULL,
  ENQUADRAMENTO_ESTABELECIMENTO  NUMBER,
  ID_ENTIDADE                    NUMBER,
  DATA_INICIAL                   DATE,
  DATA_FINAL                     DATE,
  CODIGO_BASE_CREDITO            NUMBER,
  CODIGO_TIPO_CREDITO            NUMBER,
  CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
  ALIQUOTA_PIS                   NUMBER(7,4),
  ALIQUOTA_COFINS                NUMBER(7,4),
  CREDITO_PRESUMIDO              NUMBER(7,4),
  USUARIO_CRIACAO                VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  USUARIO_ALTERACAO              VARCHAR2(30),
  DATA_ALTERACAO                 DATE,
  ID_CLASSIFICACAO_FISCAL        NUMBER,
  CREDITA_PIS                    NUMBER(1),
  CREDITA_COFINS                 NUMBER(1)
);
