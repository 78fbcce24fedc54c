-- The automatic IPI rules of inbound items: per entry category, optionally
-- per fiscal classification and supplier entity, within a validity window.
CREATE TABLE KORVA_FIS.PARAMETRO_IMP_ENT_IPI (
  ID_PARAMETRO_IMP_ENT_IPI       NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_CATEGORIA_ENTRADA   NUMBER NOT NULL,
  ID_ENTIDADE                    NUMBER,
  DATA_INICIAL                   DATE,
  DATA_FINAL                     DATE,
  CODIGO_SITUACAO_TRIBUTARIA     VARCHAR2(3),
  ALIQUOTA                       NUMBER(7,4),
  USUARIO_CRIACAO                VARCHAR2(30),
  DATA_CRIACAO                   DATE,
  USUARIO_ALTERACAO              VARCHAR2(30),
  DATA_ALTERACAO                 DATE,
  ID_CLASSIFICACAO_FISCAL        NUMBER,
  CREDITA_IPI                    NUMBER(1),
  DEBITA_IPI                     NUMBER(1)
);
