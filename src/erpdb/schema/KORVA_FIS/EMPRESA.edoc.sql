-- The company's tax number, town, state and kind of person, as the
-- fiscal documents carry them.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  CGC          VARCHAR2(20),
  CIDADE       VARCHAR2(100),
  UF           VARCHAR2(2),
  TIPO_PESSOA  VARCHAR2(1)
);
