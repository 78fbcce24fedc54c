-- One slaughtered animal: its batch, sequence, sex, teeth and carcass
-- weighing at the slaughtering company.
CREATE TABLE KORVA_PEC.REGISTRO_ABATE (
  ID_REGISTRO_ABATE   NUMBER NOT NULL,
  ID_LOTE_ABATE       NUMBER,
  CODIGO_EMPRESA      NUMBER,
  SEQUENCIA_ABATE     NUMBER,
  SEXO                VARCHAR2(1),
  NUMERO_DENTES       NUMBER,
  ID_CARCACA_PESAGEM  NUMBER,
  CONSTRAINT PK_REGISTRO_ABATE PRIMARY KEY (ID_REGISTRO_ABATE)
);
