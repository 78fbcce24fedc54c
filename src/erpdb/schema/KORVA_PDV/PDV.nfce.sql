-- How the point of sale prints its NFC-e (FORMA_IMPRESSAO "E" on the named
-- NFCE_IMPRESSORA through the manager, "P" the manager's print service,
-- "L" the workstation), its coupon series and its contingency settings.
ALTER TABLE KORVA_PDV.PDV ADD (
  NFCE_IMPRESSORA            VARCHAR2(200),
  FORMA_IMPRESSAO            VARCHAR2(1),
  SERIE_NOTA                 NUMBER,
  CONTINGENCIA_FORMA         VARCHAR2(30),
  TIPO_EMISSAO_CONTINGENCIA  NUMBER(2)
);
