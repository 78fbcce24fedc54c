-- Import layouts of fixed-width files sent by partners.
CREATE TABLE KORVA_VEN.LAYOUT_IMP (
  ID_LAYOUT_IMP  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO      VARCHAR2(100)
);
