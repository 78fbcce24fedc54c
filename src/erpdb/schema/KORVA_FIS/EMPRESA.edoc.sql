-- The company's town and kind of person, as the fiscal documents carry them
-- (its tax number and state come with the registry questions' columns).
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  CIDADE       VARCHAR2(100),
  TIPO_PESSOA  VARCHAR2(1)
);
