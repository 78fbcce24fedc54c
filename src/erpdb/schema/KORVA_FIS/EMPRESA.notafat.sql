-- The plant's federal inspection (SIF) number.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  SIF  VARCHAR2(10)
);
