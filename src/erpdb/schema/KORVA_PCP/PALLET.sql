-- Pallets of the cold store: SITUACAO 'C' closed, 'I' in stock; where the
-- pallet stands.
CREATE TABLE KORVA_PCP.PALLET (
  ID_PALLET                  NUMBER NOT NULL PRIMARY KEY,
  SITUACAO                   VARCHAR2(1),
  ID_ENDERECO_ALMOXARIFADO   NUMBER
);
