-- Freight generation from the invoiced notes of list 60001 (company 1,
-- manual freight computation): the list's freight is paid by the issuer and
-- its truck has a brand, a carrier takes the subcontract observation, and
-- the interstate freight CFOP of SP to PR is set.
UPDATE KORVA_VEN.ROMANEIO SET FRETE = 'E', MARCA_VEICULO = 'VOLVO' WHERE SEQUENCIAL_ROMANEIO = 60001;
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO)
  VALUES (9890001, 'TRANSLOG SUBCONTRATADA LTDA', 1);
INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO,
  CODIGO_NATUREZA_OPERACAO) VALUES (9890001, 'SP', 'PR', 6353);
