-- A driver's licence number, printed with the freight bill's driver.
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  CNH  VARCHAR2(20)
);
