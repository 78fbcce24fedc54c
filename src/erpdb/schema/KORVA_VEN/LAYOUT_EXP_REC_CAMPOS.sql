-- The fields of a customer's expedition file layout, in ORDEM; CAMPO is a
-- code of the field catalogue, FORMATO the field's format text.
CREATE TABLE KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER NOT NULL,
  CAMPO                      VARCHAR2(60) NOT NULL,
  FORMATO                    VARCHAR2(100),
  ORDEM                      NUMBER
);

CREATE INDEX KORVA_VEN.IX_LAYOUT_EXP_REC_CAMPOS ON KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, ORDEM);
