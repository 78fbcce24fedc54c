-- The automatic ICMS rules of inbound items: per entry category and pair of
-- states, optionally per establishment nature, framing and fiscal
-- classification (0 or null: not informed), within a validity window
-- (null: open on that side); the CFOP, CST, rates and credit flags an item
-- receives, and the DIFAL calculation form ("U" single base, "D" double).
CREATE TABLE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (
  ID_PARAMETRO_IMP_ENT_ICMS      NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER NOT NULL,
  UF_ORIGEM                      VARCHAR2(2),
  UF_DESTINO                     VARCHAR2(2),
  NATUREZA_ESTABELECIMENTO       NUMBER,
  ENQUADRAMENTO_ESTABELECIMENTO  NUMBER,
  DATA_INICIAL                   DATE,
  DATA_FINAL                     DATE,
  CODIGO_NATUREZA_OPERACAO       NUMBER,
  CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
  ALIQUOTA                       NUMBER(15,4),
  ALIQUOTA_REDUCAO               NUMBER(7,4),
  PERC_ST_INTERNO                NUMBER(7,4),
  PERC_ST_MVA                    NUMBER(7,4),
  PERC_ST_REDUCAO                NUMBER(7,4),
  ALIQUOTA_DIFERIMENTO           NUMBER(7,4),
  USUARIO_CRIACAO                VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  USUARIO_ALTERACAO              VARCHAR2(30),
  DATA_ALTERACAO                 DATE,
  ID_CLASSIFICACAO_FISCAL        NUMBER,
  ALIQUOTA_DIFERENCIAL           NUMBER(7,4),
  CREDITA_ICMS                   NUMBER(1),
  CREDITA_ICMS_ST                NUMBER(1),
  CREDITA_DIFERENCIAL_ALIQUOTA   NUMBER(1),
  FORMATO_ICMS_ST_RETIDO         NUMBER,
  ALIQUOTA_ORIGEM                NUMBER(7,4),
  ALIQUOTA_ICMS_INTERNO          NUMBER(7,4),
  MOTIVO_REDUCAO_AD_REM          NUMBER,
  ALIQUOTA_AD_REM_ICMS_RET_ANT   NUMBER(15,4),
  ALIQUOTA_DESTINO               NUMBER(7,4),
  DIFAL_FORMA_CALCULO            VARCHAR2(1)
);
