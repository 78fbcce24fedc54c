-- The carrier's national registration of road carriers, whether its freight
-- may be released for payment automatically, and the state of its plates.
ALTER TABLE KORVA_VEN.TRANSPORTADORA ADD (
  RNTRC                VARCHAR2(20),
  LIBERACAO_PAGAMENTO  NUMBER(1),
  UF_PLACA             VARCHAR2(2)
);
