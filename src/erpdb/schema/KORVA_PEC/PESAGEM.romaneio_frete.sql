-- The net weight of a truck weighing, the state of its plate and when the
-- loaded truck was weighed (the tare is taken earlier, on arrival).
ALTER TABLE KORVA_PEC.PESAGEM ADD (
  PESO_LIQUIDO     NUMBER,
  UF_PLACA         VARCHAR2(2),
  DATA_PESO_BRUTO  DATE
);
