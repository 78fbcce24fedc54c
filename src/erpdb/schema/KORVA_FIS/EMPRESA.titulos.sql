-- The cost object that a company's inbound-note titles are charged to when
-- their cost is written at once.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  CODIGO_OBJETO_CUSTO  NUMBER
);
