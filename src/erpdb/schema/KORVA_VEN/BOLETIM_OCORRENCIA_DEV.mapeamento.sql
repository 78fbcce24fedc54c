-- What the inbound mapping lists of a return report: its company and
-- customer, whether the goods come back physically, and the inbound note
-- that took it (0 while open).
ALTER TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV ADD (
  CODIGO_EMPRESA        NUMBER,
  CODIGO_CLIENTE        NUMBER,
  GERA_RECEPCAO_FISICA  NUMBER(1),
  NOTA_ENTRADA          NUMBER
);
