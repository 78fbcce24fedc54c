-- The Itaú collection account's branch address, which a PIX charge names as
-- the receiver's town.
UPDATE KORVA_FIN.CONTA_CORRENTE SET CIDADE = 'SAO PAULO', CEP = '01310-100', UF = 'SP'
 WHERE SEQUENCIAL_CONTA_CORRENTE = 9341 AND CIDADE IS NULL;
COMMIT;
