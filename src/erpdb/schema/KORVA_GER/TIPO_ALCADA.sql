-- Approval authority types (a title species names the one approving it).
CREATE TABLE KORVA_GER.TIPO_ALCADA (
  ID_TIPO_ALCADA  NUMBER NOT NULL,
  DESCRICAO       VARCHAR2(100),
  CONSTRAINT PK_TIPO_ALCADA PRIMARY KEY (ID_TIPO_ALCADA)
);
