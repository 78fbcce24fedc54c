-- The plant's industrial objects (machines, lines) under maintenance.
CREATE TABLE KORVA_MAN.OBJETO_INDUSTRIA (
  SEQUENCIAL_OBJETO_INDUSTRIA  NUMBER NOT NULL PRIMARY KEY,
  ID_BEM                       NUMBER
);
