-- The company's tax number and state, sent with registry questions.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  CGC  VARCHAR2(18),
  UF   VARCHAR2(2)
);
