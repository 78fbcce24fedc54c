-- The net weight of a truck weighing and the state of its plate.
ALTER TABLE KORVA_PEC.PESAGEM ADD (
  PESO_LIQUIDO  NUMBER,
  UF_PLACA      VARCHAR2(2)
);
