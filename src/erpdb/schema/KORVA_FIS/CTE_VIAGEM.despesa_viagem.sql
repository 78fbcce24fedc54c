-- A trip's state (P planned/open, C cancelled, any other closed), its
-- issue and delivery dates, the vehicles (KORVA_FRO.EQUIPAMENTO) that
-- carried it and the subcontracted carrier.
ALTER TABLE KORVA_FIS.CTE_VIAGEM ADD (
  SITUACAO         VARCHAR2(1),
  DATA_EMISSAO     DATE,
  DATA_ENTREGA     DATE,
  CODIGO_VEICULO   NUMBER,
  CODIGO_VEICULO2  NUMBER,
  CODIGO_VEICULO3  NUMBER,
  CODIGO_VEICULO4  NUMBER,
  SUBCONTRATADO    VARCHAR2(100)
);
